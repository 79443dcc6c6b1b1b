// WebClient against a real HTTP server on 127.0.0.1: what each kind of answer leaves in
// the request (a table), links refused before any transfer, requests side by side,
// destruction in flight, and the engine system that polls it.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/WebClient.h"
#include "platform/net/WebPollSystem.h"
#include "platform/net/WebRequest.h"
#include "platform/render/Texture.h"
#include "support/CaseName.h"
#include "support/ImageBytes.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEngine.h"

namespace vornask {
namespace {

using test::LoopbackHttpServer;
using Requests = std::vector<std::shared_ptr<WebRequest>>;

constexpr double kWallLimit = 20.0; // seconds a test may poll before it gives up

// Polls like a frame loop until every request is done or the wall limit passes.
bool PollUntilDone(WebClient& client, const Requests& requests) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWallLimit);
    auto allDone = [&] {
        for (const auto& r : requests)
            if (!r->IsDone()) return false;
        return true;
    };
    while (!allDone() && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return allDone();
}

// A 3x2 picture whose every pixel differs, so a flip or a channel swap shows.
std::vector<std::uint8_t> SmallPicture() {
    return {255, 0,   0,   255, /**/ 0,   255, 0, 255, /**/ 0,  0,  255, 255,   // top row
            255, 255, 255, 128, /**/ 0,   0,   0, 255, /**/ 10, 20, 30,  40};   // bottom row
}

std::vector<std::uint8_t> Grey(int width, int height) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 128);
}

constexpr std::size_t kTextLimit = 64 * 1024;
constexpr std::size_t kImageLimit = 4 * 1024 * 1024;

struct FetchCase {
    const char* name;
    void (*serve)(LoopbackHttpServer&); // routes; the request goes to /it
    WebBodyKind kind;
    bool networkError;
    long status;
    const char* text;        // expected body of a text request; null: `filler` bytes of 'x'
    bool texture;            // an image request keeps a texture
    const char* errorPart;   // part of Error(); "" expects no error
    void (*tune)(WebClientSettings&) = nullptr;
    std::size_t filler = 0;
};

const FetchCase kFetches[] = {
    {"TextOk", [](LoopbackHttpServer& s) { s.Text("/it", "1.3"); }, WebBodyKind::Text, false, 200, "1.3", false, ""},
    {"EmptyTextOk", [](LoopbackHttpServer& s) { s.Status("/it", 204); }, WebBodyKind::Text, false, 204, "", false, ""},
    // An error page is not the document: its body is dropped.
    {"NotFound", [](LoopbackHttpServer& s) { s.Status("/it", 404, "<html>gone</html>"); }, WebBodyKind::Text, true,
     404, "", false, "404"},
    {"ServerError", [](LoopbackHttpServer& s) { s.Status("/it", 500, "oops"); }, WebBodyKind::Text, true, 500, "",
     false, "500"},
    // The answer comes after the whole-transfer time-out: nothing answered.
    {"TimedOut", [](LoopbackHttpServer& s) { s.Slow("/it", 5.0, "late"); }, WebBodyKind::Text, true, 0, "", false,
     "within 0.5 s", [](WebClientSettings& w) { w.timeoutSeconds = 0.5; }},
    // A slow answer inside the time-out is fine.
    {"SlowButInTime", [](LoopbackHttpServer& s) { s.Slow("/it", 0.2, "late"); }, WebBodyKind::Text, false, 200,
     "late", false, ""},
    {"TextAtTheLimit", [](LoopbackHttpServer& s) { s.Oversized("/it", kTextLimit); }, WebBodyKind::Text, false, 200,
     nullptr, false, "", nullptr, kTextLimit},
    {"TextOverTheLimit", [](LoopbackHttpServer& s) { s.Oversized("/it", kTextLimit + 1); }, WebBodyKind::Text, true,
     200, "", false, "over the limit of 65536 bytes"},
    // No Content-Length: the limit has to hold while the bytes arrive.
    {"ChunkedTextOverTheLimit", [](LoopbackHttpServer& s) { s.Oversized("/it", 1 << 20, "text/plain", true); },
     WebBodyKind::Text, true, 200, "", false, "over the limit of 65536 bytes"},
    {"ChunkedTextUnderTheLimit", [](LoopbackHttpServer& s) { s.Oversized("/it", 40000, "text/plain", true); },
     WebBodyKind::Text, false, 200, nullptr, false, "", nullptr, 40000},
    {"ImageOverTheLimit", [](LoopbackHttpServer& s) { s.Oversized("/it", kImageLimit + 1, "image/png"); },
     WebBodyKind::Image, true, 200, "", false, "over the limit of 4194304 bytes"},
    {"ChunkedImageOverTheLimit", [](LoopbackHttpServer& s) { s.Oversized("/it", kImageLimit * 2, "image/png", true); },
     WebBodyKind::Image, true, 200, "", false, "over the limit of 4194304 bytes"},
    {"ImageNotAnImage", [](LoopbackHttpServer& s) { s.Bytes("/it", "this is not an image", "image/png"); },
     WebBodyKind::Image, true, 200, "", false, "not a PNG or JPEG"},
    {"ImageCutShort",
     [](LoopbackHttpServer& s) {
         std::string png = test::EncodePng(64, 64, Grey(64, 64));
         s.Png("/it", png.substr(0, png.size() / 2));
     },
     WebBodyKind::Image, true, 200, "", false, "decode"},
    {"ImageOtherFormat", [](LoopbackHttpServer& s) { s.Bytes("/it", test::EncodeBmp(2, 2, Grey(2, 2)), "image/bmp"); },
     WebBodyKind::Image, true, 200, "", false, "not a PNG or JPEG"},
    // A small file that claims more pixels a side than allowed keeps no texture.
    {"ImageTooManyPixels", [](LoopbackHttpServer& s) { s.Png("/it", test::EncodePng(40, 8, Grey(40, 8))); },
     WebBodyKind::Image, true, 200, "", false, "40x8 pixels is over the limit of 32",
     [](WebClientSettings& w) { w.imageMaxSide = 32; }},
    {"PngOk", [](LoopbackHttpServer& s) { s.Png("/it", test::EncodePng(3, 2, SmallPicture())); }, WebBodyKind::Image,
     false, 200, "", true, ""},
    {"JpegOk", [](LoopbackHttpServer& s) { s.Bytes("/it", test::EncodeJpeg(16, 16, Grey(16, 16)), "image/jpeg"); },
     WebBodyKind::Image, false, 200, "", true, ""},
    {"ImageNotFound", [](LoopbackHttpServer& s) { s.Status("/it", 404); }, WebBodyKind::Image, true, 404, "", false,
     "404"},
    {"RedirectFollowed",
     [](LoopbackHttpServer& s) {
         s.Redirect("/it", "/moved");
         s.Text("/moved", "here");
     },
     WebBodyKind::Text, false, 200, "here", false, ""},
    {"RedirectLoop", [](LoopbackHttpServer& s) { s.RedirectLoop("/it"); }, WebBodyKind::Text, true, 302, "", false,
     "more than 5 redirects"},
    {"RedirectsOverTheSetting",
     [](LoopbackHttpServer& s) {
         s.Redirect("/it", "/moved");
         s.Text("/moved", "here");
     },
     WebBodyKind::Text, true, 302, "", false, "more than 0 redirects", [](WebClientSettings& w) { w.maxRedirects = 0; }},
    // A server must not lead the client off the web.
    {"RedirectToAFile", [](LoopbackHttpServer& s) { s.Redirect("/it", "file:///etc/passwd"); }, WebBodyKind::Text,
     true, 302, "", false, "not http or https"},
};

void PrintTo(const FetchCase& c, std::ostream* out) { *out << c.name; }

class WebClientFetch : public ::testing::TestWithParam<FetchCase> {};

TEST_P(WebClientFetch, EndsAsTheAnswerSays) {
    const FetchCase& c = GetParam();
    LoopbackHttpServer server;
    c.serve(server);
    WebClientSettings settings;
    if (c.tune) c.tune(settings);
    WebClient client(settings);

    auto request = c.kind == WebBodyKind::Text ? client.GetText(server.Url("/it")) : client.GetImage(server.Url("/it"));
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(client.InFlight(), 1);
    ASSERT_TRUE(PollUntilDone(client, {request})) << "still in flight after " << kWallLimit << " s";

    EXPECT_EQ(client.InFlight(), 0);
    EXPECT_EQ(request->Kind(), c.kind);
    EXPECT_EQ(request->IsNetworkError(), c.networkError) << request->Error();
    EXPECT_EQ(request->StatusCode(), c.status);
    EXPECT_EQ(request->Text(), c.text ? std::string(c.text) : std::string(c.filler, 'x'));
    EXPECT_EQ(request->GetTexture() != nullptr, c.texture);
    if (*c.errorPart)
        EXPECT_NE(request->Error().find(c.errorPart), std::string::npos) << request->Error();
    else
        EXPECT_EQ(request->Error(), "");
}

INSTANTIATE_TEST_SUITE_P(Answers, WebClientFetch, ::testing::ValuesIn(kFetches), test::CaseName());

TEST(WebClient, RedirectLoopStopsAfterTheAllowedRedirects) {
    LoopbackHttpServer server;
    server.RedirectLoop("/loop");
    WebClientSettings settings;
    settings.maxRedirects = 3;
    WebClient client(settings);
    auto request = client.GetText(server.Url("/loop"));
    ASSERT_TRUE(PollUntilDone(client, {request}));
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(server.Hits("/loop"), 4); // the first request and three redirects
}

TEST(WebClient, DecodesPngPixelsRowsFromTheTop) {
    LoopbackHttpServer server;
    server.Png("/small.png", test::EncodePng(3, 2, SmallPicture()));
    WebClient client;
    auto request = client.GetImage(server.Url("/small.png"));
    ASSERT_TRUE(PollUntilDone(client, {request}));
    ASSERT_FALSE(request->IsNetworkError()) << request->Error();
    const auto& texture = request->GetTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Pixels(), SmallPicture());
    EXPECT_EQ(request->Text(), ""); // the encoded bytes are not kept as text
}

struct RefusedCase {
    const char* name;
    const char* url;
};

const RefusedCase kRefused[] = {
    {"File", "file:///etc/passwd"},
    {"Ftp", "ftp://127.0.0.1/"},
    {"Gopher", "gopher://127.0.0.1/"},
    {"NoScheme", "127.0.0.1/doc"},
    {"Empty", ""},
    {"SpaceInside", "http://127.0.0.1/a b"},
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class WebClientRefused : public ::testing::TestWithParam<RefusedCase> {};

// Refused links end at once, as network errors, and never reach curl or a server.
TEST_P(WebClientRefused, EndsAtOnceWithoutATransfer) {
    WebClient client;
    for (auto request : {client.GetText(GetParam().url), client.GetImage(GetParam().url)}) {
        EXPECT_TRUE(request->IsDone());
        EXPECT_TRUE(request->IsNetworkError());
        EXPECT_EQ(request->StatusCode(), 0);
        EXPECT_EQ(request->Text(), "");
        EXPECT_NE(request->Error().find("only http and https"), std::string::npos) << request->Error();
    }
    EXPECT_EQ(client.InFlight(), 0);
}

INSTANTIATE_TEST_SUITE_P(Links, WebClientRefused, ::testing::ValuesIn(kRefused), test::CaseName());

TEST(WebClient, SchemeCaseDoesNotMatter) {
    LoopbackHttpServer server;
    server.Text("/doc", "ok");
    WebClient client;
    std::string url = server.Url("/doc");
    url.replace(0, 4, "HTTP");
    auto request = client.GetText(url);
    ASSERT_TRUE(PollUntilDone(client, {request}));
    EXPECT_FALSE(request->IsNetworkError()) << request->Error();
    EXPECT_EQ(request->Text(), "ok");
}

// Three requests that the server answers only once all three have arrived: a client
// that ran them one after another would get "alone" back.
TEST(WebClient, RequestsRunSideBySide) {
    LoopbackHttpServer server;
    struct Meeting {
        std::mutex mutex;
        std::condition_variable arrived;
        int count = 0;
    };
    auto meeting = std::make_shared<Meeting>();
    for (const char* path : {"/a", "/b", "/c"})
        server.Handle(path, [meeting](const test::LoopbackRequest& request) {
            std::unique_lock lock(meeting->mutex);
            ++meeting->count;
            meeting->arrived.notify_all();
            const bool met = meeting->arrived.wait_for(lock, std::chrono::seconds(10), [&] { return meeting->count >= 3; });
            test::LoopbackReply reply;
            reply.body = (met ? "met " : "alone ") + request.path;
            return reply;
        });
    server.Png("/d.png", test::EncodePng(3, 2, SmallPicture()));

    WebClient client;
    Requests requests = {client.GetText(server.Url("/a")), client.GetText(server.Url("/b")),
                         client.GetImage(server.Url("/d.png")), client.GetText(server.Url("/c"))};
    EXPECT_EQ(client.InFlight(), 4);
    ASSERT_TRUE(PollUntilDone(client, requests));
    EXPECT_EQ(requests[0]->Text(), "met /a");
    EXPECT_EQ(requests[1]->Text(), "met /b");
    EXPECT_EQ(requests[3]->Text(), "met /c");
    EXPECT_TRUE(requests[2]->GetTexture());
    EXPECT_EQ(client.InFlight(), 0);
}

TEST(WebClient, ADoneRequestNeverChangesAgain) {
    LoopbackHttpServer server;
    server.Text("/doc", "first");
    WebClient client;
    auto request = client.GetText(server.Url("/doc"));
    ASSERT_TRUE(PollUntilDone(client, {request}));
    auto late = client.GetText(server.Url("/doc"));
    server.Text("/doc", "second");
    ASSERT_TRUE(PollUntilDone(client, {late}));
    EXPECT_EQ(request->Text(), "first");
    request->Finish(500, true, "late");
    EXPECT_EQ(request->Text(), "first");
    EXPECT_FALSE(request->IsNetworkError());
    EXPECT_EQ(late->Text(), "second");
}

// Destroying the client cancels what is in flight: connected or not yet started, the
// requests end as network errors and nothing leaks (AddressSanitizer watches).
TEST(WebClient, DestroyedWithRequestsInFlight) {
    LoopbackHttpServer server;
    server.Slow("/slow", 10.0, "late");
    Requests requests;
    {
        WebClient client;
        requests.push_back(client.GetText(server.Url("/slow")));
        requests.push_back(client.GetImage(server.Url("/slow")));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWallLimit);
        while (server.Hits("/slow") < 2 && std::chrono::steady_clock::now() < deadline) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(server.Hits("/slow"), 2) << "the requests never reached the server";
        requests.push_back(client.GetText(server.Url("/slow"))); // never polled
        EXPECT_EQ(client.InFlight(), 3);
    }
    for (const auto& request : requests) {
        EXPECT_TRUE(request->IsDone());
        EXPECT_TRUE(request->IsNetworkError());
        EXPECT_EQ(request->Text(), "");
        EXPECT_EQ(request->GetTexture(), nullptr);
        EXPECT_NE(request->Error().find("closed"), std::string::npos) << request->Error();
    }
}

// The engine system alone moves requests along: frames are all it takes.
TEST(WebPollSystem, FramesFinishRequests) {
    LoopbackHttpServer server;
    server.Text("/doc", "from a frame");
    test::TestEngine engine;
    auto client = std::make_shared<WebClient>();
    engine.Get().AddSystem(std::make_unique<WebPollSystem>(client));
    auto request = client->GetText(server.Url("/doc"));
    ASSERT_TRUE(engine.StepUntil([&] { return request->IsDone(); }, 10000));
    EXPECT_EQ(request->Text(), "from a frame");
}

} // namespace
} // namespace vornask
