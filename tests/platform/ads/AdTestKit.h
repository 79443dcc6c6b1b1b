#pragma once
// AdTestKit: a headless engine with the local ad networks installed (quick, certain
// settings unless a test changes them), the pointer router a player's clicks go
// through, and a log of the events the ads raise, in order.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/AdRuntime.h"
#include "platform/ads/AdSimulation.h"
#include "platform/ads/FirstAdNetwork.h"
#include "platform/ads/LocalAdNetworks.h"
#include "platform/ads/LocalFirstNetwork.h"
#include "platform/ads/LocalSecondNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

namespace vornask::test {

// Settings every ad test starts from: one-second loads, certain fill, short times.
inline AdSimulation QuickSimulation() {
    AdSimulation s;
    s.fillRate = 1.0f;
    s.loadLatency = 1.0f;
    s.initLatency = 0.5f;
    s.videoLength = 5.0f;
    s.interstitialCloseDelay = 2.0f;
    return s;
}

// Records what the second network tells its listener.
class ListenerLog : public SecondAdListener {
public:
    explicit ListenerLog(std::vector<std::string>& log) : mLog(log) {}
    void OnVideoNetReady(const std::string& id) override { mLog.push_back("ready " + id); }
    void OnVideoNetDidStart(const std::string& id) override { mLog.push_back("start " + id); }
    void OnVideoNetDidError(const std::string& message) override { mLog.push_back("error " + message); }
    void OnVideoNetDidFinish(const std::string& id, ShowResult result) override {
        static const char* names[] = {"Failed", "Skipped", "Finished"};
        mLog.push_back("finish " + id + " " + names[static_cast<int>(result)]);
    }

private:
    std::vector<std::string>& mLog;
};

class AdFixture : public ::testing::Test {
protected:
    void SetUp() override {
        *simulation = QuickSimulation();
        E().GetServices().Set<Screen>(screen);
        E().GetServices().Set<PointerRouter>(router);
        ads = LocalAdNetworks::Install(E(), simulation, HouseAdCatalogue::BuiltIn(), [this] { return arabic; });
    }

    Engine& E() { return run.Get(); }
    FirstAdNetwork& First() { return *E().GetServices().Get<FirstAdNetwork>(); }
    SecondAdNetwork& Second() { return *E().GetServices().Get<SecondAdNetwork>(); }
    void Frames(int n = 1) { run.Step(n); }
    void Seconds(float s) { run.StepSeconds(s); } // real seconds
    double Now() const { return const_cast<TestEngine&>(run).GetTime().RealtimeSinceStartup(); }

    GameObject* At(const std::string& path) { return E().FindByPath(path); }
    bool Shown(const std::string& path) {
        GameObject* o = At(path);
        return o && o->ActiveInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        GameObject* o = At(path);
        Text* text = o ? o->GetComponent<Text>() : nullptr;
        return text ? text->text : "<no text at " + path + ">";
    }
    // A player's click at the widget's centre, through the pointer router; false (and
    // nothing pressed) when the widget is hidden, not interactable or covered.
    bool Click(const std::string& path) {
        GameObject* o = At(path);
        if (!o || !o->ActiveInHierarchy()) return false;
        PointerTarget* intended = PointerRouter::TargetOf(*o);
        std::optional<glm::vec2> centre = router->ScreenCenter(*o);
        if (!intended || !centre || router->TargetAt(*centre) != intended) return false;
        router->Press(0, *centre);
        router->Release(0, *centre);
        return true;
    }
    // Subscribes the log to an ad's events.
    void Watch(InterstitialAd& ad, const std::string& name) {
        ad.OnAdFailedToLoad.Subscribe([this, name](const std::string& m) { log.push_back(name + " failed: " + m); });
        ad.OnAdClosed.Subscribe([this, name] { log.push_back(name + " closed"); });
    }
    void Watch(RewardedAd& ad, const std::string& name) {
        ad.OnAdFailedToLoad.Subscribe([this, name](const std::string& m) { log.push_back(name + " failed: " + m); });
        ad.OnUserEarnedReward.Subscribe([this, name] { log.push_back(name + " earned"); });
        ad.OnAdClosed.Subscribe([this, name] { log.push_back(name + " closed"); });
    }

    TestEngine run;
    std::shared_ptr<AdSimulation> simulation = std::make_shared<AdSimulation>();
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    std::shared_ptr<PointerRouter> router = std::make_shared<PointerRouter>(run.Get());
    LocalAdNetworks::Installed ads;
    bool arabic = false;
    std::vector<std::string> log;
};

} // namespace vornask::test
