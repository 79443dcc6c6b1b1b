// The remote ad switches against a real HTTP server on the loopback address: what each
// answer leaves in the switches, the cross-promotion entries, and how the advertising
// controller's start-up obeys what arrived.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/net/WebClient.h"
#include "platform/net/WebPollSystem.h"
#include "platform/render/Texture.h"
#include "platform/services/DeviceInfo.h"
#include "rewards/AdCalls.h"
#include "rewards/cpManager.h"
#include "support/CaseName.h"
#include "support/FakeAdNetworks.h"
#include "support/ImageBytes.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

// Gives each test its own loopback server and engine, with the web client and device details put
// in the engine's services. Tests register answers on the server, call Make, then Fetch, and read
// the results from `switches`.
class SwitchesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Services& services = run.Get().GetServices();
        // The half-second limit lets the answers delayed by 3.0 end as failures well inside the 5
        // s that Fetch allows.
        WebClientSettings settings;
        settings.timeoutSeconds = 0.5;
        web = std::make_shared<WebClient>(settings);
        services.Set<WebClient>(web);
        // The poll system gets the same client object as the services, so the requests that move
        // on with each frame are those made through the service.
        run.Get().AddSystem(std::make_unique<WebPollSystem>(web));
        device = std::make_shared<DeviceInfo>("1.2", "org.vornask.test");
        services.Set<DeviceInfo>(device);
    }

    // An empty path leaves the link itself empty instead of pointing it at the server. The links
    // are set after the component is added but before the next frame, so tests must not step in
    // between. A second call repoints `switches`, and Fetch then waits for the newer component
    // alone.
    cpManager& Make(const std::string& interstitialPath = "/interstitial", const std::string& bannerPath = "/banner") {
        switches = &run.Get().CreateObject("cpManager").AddComponent<cpManager>();
        switches->IntersitialAdLink = interstitialPath.empty() ? "" : server.Url(interstitialPath);
        switches->bannerAdLink = bannerPath.empty() ? "" : server.Url(bannerPath);
        return *switches;
    }
    // Steps frames until every fetch has ended, for at most 5 s of wall time.
    void Fetch() {
        auto ended = [&] {
            return !switches->IsSequenceRunning("GetTexture") && !switches->IsSequenceRunning("GetText") &&
                   !switches->IsSequenceRunning("checkIntersitialAds") && !switches->IsSequenceRunning("checkBannerAds");
        };
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The new component needs a frame to start its sequences. Asked before that, ended() could
        // be true with nothing fetched.
        run.Step();
        while (!ended() && std::chrono::steady_clock::now() < deadline) {
            // Answers arrive over real sockets in wall time, so the loop yields briefly rather
            // than spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            run.Step();
        }
        // A fatal assertion returns from this helper alone, which must be void for it; the calling
        // test still runs its own checks.
        ASSERT_TRUE(ended());
    }

    // Declared before the engine, so it is destroyed after it: members go in reverse order, and
    // the server still stands while the engine shuts down.
    LoopbackHttpServer server;
    TestEngine run;
    std::shared_ptr<WebClient> web;
    std::shared_ptr<DeviceInfo> device;
    cpManager* switches = nullptr;
};

// One answer of the server and what it leaves behind. The text and the number are expected
// separately, because a good answer is stored even when it is no number.
struct SwitchCase {
    const char* name;
    std::function<void(LoopbackHttpServer&)> serve;
    float interstitial;      // IntersitialID afterwards (it starts at 0)
    const char* stored;      // getIntersitialStatus afterwards
};

class SwitchTextTest : public SwitchesTest, public ::testing::WithParamInterface<SwitchCase> {};

// The answer has to be registered before Fetch, which makes the request.
TEST_P(SwitchTextTest, OnlyAPlainNumberFromAGoodAnswerChangesTheSwitch) {
    GetParam().serve(server);
    Make();
    Fetch();
    EXPECT_FLOAT_EQ(switches->IntersitialID, GetParam().interstitial);
    EXPECT_EQ(switches->getIntersitialStatus, GetParam().stored);
}

// Good answers are stored untrimmed: " 2\n" gives 2 but keeps its blank and line break, and "1,5"
// is stored while the number stays 0. The failing answers carry a 9, so a body read in spite of
// the error would show up as 9. 1e50 is beyond the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Answers, SwitchTextTest,
    ::testing::Values(
        SwitchCase{"Decimal", [](LoopbackHttpServer& s) { s.Text("/interstitial", "1.3"); }, 1.3f, "1.3"},
        SwitchCase{"WholeNumberWithLineBreak", [](LoopbackHttpServer& s) { s.Text("/interstitial", " 2\n"); }, 2.0f, " 2\n"},
        SwitchCase{"Word", [](LoopbackHttpServer& s) { s.Text("/interstitial", "on"); }, 0.0f, "on"},
        SwitchCase{"Empty", [](LoopbackHttpServer& s) { s.Text("/interstitial", ""); }, 0.0f, ""},
        SwitchCase{"Html", [](LoopbackHttpServer& s) { s.Text("/interstitial", "<html><body>1.5</body></html>", "text/html"); }, 0.0f,
                   "<html><body>1.5</body></html>"},
        SwitchCase{"TooLargeForAFloat", [](LoopbackHttpServer& s) { s.Text("/interstitial", "1e50"); }, 0.0f, "1e50"},
        SwitchCase{"CommaDecimal", [](LoopbackHttpServer& s) { s.Text("/interstitial", "1,5"); }, 0.0f, "1,5"},
        SwitchCase{"ServerError", [](LoopbackHttpServer& s) { s.Status("/interstitial", 500, "9"); }, 0.0f, ""},
        SwitchCase{"NotFound", [](LoopbackHttpServer& s) { s.Status("/interstitial", 404, "9"); }, 0.0f, ""},
        SwitchCase{"TimedOut", [](LoopbackHttpServer& s) { s.Slow("/interstitial", 3.0, "9"); }, 0.0f, ""},
        SwitchCase{"Oversized", [](LoopbackHttpServer& s) { s.Oversized("/interstitial", 200 * 1024); }, 0.0f, ""}),
    CaseName());

TEST_F(SwitchesTest, TheBannerWordIsStoredAsItCameAndAFailedFetchLeavesItEmpty) {
    server.Text("/banner", "true\n");
    Make();
    Fetch();
    EXPECT_EQ(switches->getBannerStatus, "true\n");

    // Make adds a fresh component, so the empty text below means that nothing was stored from the
    // failed answer, not that the earlier word was erased. The body "True" would show if it were
    // taken.
    server.Status("/banner", 500, "True");
    Make();
    Fetch();
    EXPECT_EQ(switches->getBannerStatus, "");
}

TEST_F(SwitchesTest, TheVersionIsReadAsANumberAndADottedVersionStaysZero) {
    Make("", "");
    run.Step();
    EXPECT_FLOAT_EQ(switches->versionID, 1.2f);
    // The device details are replaced before the second component exists, because it reads the
    // version when it starts. "0.1.0" has two dots and is no single number.
    device = std::make_shared<DeviceInfo>("0.1.0", "org.vornask.test");
    run.Get().GetServices().Set<DeviceInfo>(device);
    Make("", "");
    run.Step();
    EXPECT_FLOAT_EQ(switches->versionID, 0.0f);
}

// Each entry's picture and link succeed or fail independently: a gets both, b gets its link
// without a picture, c gets neither and keeps the link it began with.
TEST_F(SwitchesTest, CrossPromotionEntriesTakeWhatArrivedAndKeepTheRest) {
    // Two RGBA pixels side by side, red then blue; the width of 2 checked below shows that this
    // picture was decoded.
    server.Png("/a.png", EncodePng(2, 1, {255, 0, 0, 255, 0, 0, 255, 255}));
    server.Text("/a.txt", "https://example.org/a");
    server.Status("/b.png", 404);
    server.Text("/b.txt", "https://example.org/b");
    server.Bytes("/c.png", "not an image", "image/png");
    // Delayed past the client's limit of 0.5 s, so the late link must not replace the one already
    // in entry c.
    server.Slow("/c.txt", 3.0, "https://example.org/late");
    cpManager& made = Make("", "");
    made._links = {{"a", server.Url("/a.txt"), server.Url("/a.png"), "", nullptr},
                   {"b", server.Url("/b.txt"), server.Url("/b.png"), "", nullptr},
                   {"c", server.Url("/c.txt"), server.Url("/c.png"), "https://example.org/kept", nullptr}};
    Fetch();
    ASSERT_NE(made._links[0].CpTexture, nullptr);
    EXPECT_EQ(made._links[0].CpTexture->Width(), 2);
    EXPECT_EQ(made._links[0].Link, "https://example.org/a");
    EXPECT_EQ(made._links[1].CpTexture, nullptr);
    EXPECT_EQ(made._links[1].Link, "https://example.org/b");
    EXPECT_EQ(made._links[2].CpTexture, nullptr);
    EXPECT_EQ(made._links[2].Link, "https://example.org/kept");
    // Three requests for three pictures: neither the 404 nor the undecodable bytes cause another
    // try.
    EXPECT_EQ(server.Hits("/a.png") + server.Hits("/b.png") + server.Hits("/c.png"), 3);
}

TEST_F(SwitchesTest, NoEntriesAndNoLinksEndAtOnceWithoutARequest) {
    Make("", "");
    Fetch();
    EXPECT_EQ(server.TotalHits(), 0);
    EXPECT_EQ(switches->getIntersitialStatus, "");
}

// The older component is neither removed nor reset: it keeps the 3 from its own fetch while the
// newer one starts at 0. Two hits show that each component asked for itself.
TEST_F(SwitchesTest, ALaterInstanceBecomesTheSharedOneAndFetchesAnew) {
    server.Text("/interstitial", "3");
    cpManager& first = Make();
    Fetch();
    cpManager& second = Make();
    EXPECT_EQ(cpManager::instance->Get(), &second);
    EXPECT_FLOAT_EQ(second.IntersitialID, 0.0f); // until its own fetch ends
    Fetch();
    EXPECT_FLOAT_EQ(second.IntersitialID, 3.0f);
    EXPECT_FLOAT_EQ(first.IntersitialID, 3.0f);
    EXPECT_EQ(server.Hits("/interstitial"), 2);
}

// Blanks around the number and a single sign are accepted, but the rest must be one finite decimal
// number to its end. Refusal is an empty optional, so a caller can tell it from a real 0.
TEST(SwitchNumber, ParsesTheSameInEveryLocaleAndRefusesWhatIsNotANumber) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    const Case cases[] = {{"1.2", 1.2f}, {"+3", 3.0f}, {"-0.5", -0.5f}, {"\t7 \r\n", 7.0f}, {"1e3", 1000.0f},
                          {"", std::nullopt}, {"  ", std::nullopt}, {"1.2.3", std::nullopt}, {"nan", std::nullopt},
                          {"inf", std::nullopt}, {"0x10", std::nullopt}, {"1 2", std::nullopt}, {"++1", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(cpManager::ParseSwitchNumber(c.text), c.value) << '"' << c.text << '"';
}

// --- The controller's start-up obeys what arrived ---------------------------------------------

struct ObeyCase {
    const char* name;
    const char* interstitial; // served switch texts ("" serves a 500)
    const char* banner;
    bool preload;
    int banners;
};

class ObeyTest : public SwitchesTest, public ::testing::WithParamInterface<ObeyCase> {};

// The device version is 1.2, and an interstitial is preloaded only for a number above it: 1.3 and
// 2 pass, 1.2 does not, and a failed fetch leaves 0.
TEST_P(ObeyTest, TheStartUpAfterTheSwitchesArrivedFollowsThem) {
    const ObeyCase& c = GetParam();
    if (*c.interstitial) server.Text("/interstitial", c.interstitial);
    else server.Status("/interstitial", 500);
    if (*c.banner) server.Text("/banner", c.banner);
    else server.Status("/banner", 500);
    FakeAdNetworks fakes;
    fakes.Install(run.Get());
    Make().isAdBackendCall = true;
    AdCalls& ads = run.Get().CreateObject("AdCalls").AddComponent<AdCalls>();
    ads.TwoBanners = true;
    Fetch();
    // The networks finish starting only after the switches have arrived. Completed earlier, the
    // controller would find the switches still at 0 and empty.
    fakes.first->CompleteStartUp();
    EXPECT_EQ(fakes.first->interstitials.size(), c.preload ? 1u : 0u);
    EXPECT_EQ(static_cast<int>(fakes.first->banners.size()), c.banners);
}

// TwoBanners is set, so allowed banners come as two. The second case changes both texts at once:
// 1.2 is not above 1.2, and with "TRUE" no banner appears, while "True" and "true" give two.
INSTANTIATE_TEST_SUITE_P(Switches, ObeyTest,
                         ::testing::Values(ObeyCase{"AboveTheVersion", "1.3", "True", true, 2},
                                           ObeyCase{"EqualToTheVersion", "1.2", "TRUE", false, 0},
                                           ObeyCase{"WellAbove", "2", "true", true, 2},
                                           ObeyCase{"ServerErrors", "", "", false, 0}),
                         CaseName());

} // namespace
} // namespace vornask::test
