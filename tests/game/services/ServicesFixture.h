#pragma once

#include "engine/platform/DataDir.h"
#include "engine/platform/Json.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/sdk/DelayedWorker.h"
#include "engine/time/Time.h"
#include "game/services/MediationBridge.h"
#include "game/services/PelmoraBridge.h"
#include "platform/TempDir.h"
#include "sdk/AdTestSupport.h"

#include <fstream>

namespace sd::test {

// Deployment settings for one run: which network units exist and how often each source fills.
struct AdSetup {
    std::vector<std::string> interstitialUnits{"inter-low", "inter-medium", "inter-high"};
    std::vector<std::string> rewardedUnits{"reward-low", "reward-medium", "reward-high"};
    float networkFill = 1;
    float mediationFill = 1;
};

// The process-wide service objects as the first scene wires them, over a temporary data folder and
// deployment settings with instant loads, 1 s interstitials and 2 s rewarded ads.
class Services {
public:
    explicit Services(const AdSetup& setup = {}) {
        Prefs::open(dir / "prefs.db");
        DataDir::set(dir / "data");
        std::filesystem::create_directories(dir / "content/sdk");
        Json settings = {
            {"interstitialLength", 1},
            {"rewardedLength", 2},
            {"network",
             {{"fillRate", setup.networkFill},
              {"loadDelay", 0},
              {"units", {{"interstitial", setup.interstitialUnits}, {"rewarded", setup.rewardedUnits}}}}},
            {"mediation",
             {{"appKey", "testkey1"},
              {"fillRate", setup.mediationFill},
              {"loadDelay", 0},
              {"units", {{"interstitial", {"medinter"}}, {"rewarded", {"medreward"}}}}}}};
        std::ofstream(dir / "content/sdk/ads.json") << settings.dump();
        setContentRoot(dir / "content");
        Time::reset();

        GameObject& facade = GameObject::create("PelmoraBridge");
        AdsManager& ads = facade.addComponent<AdsManager>();
        AnalyticsManager& analytics = facade.addComponent<AnalyticsManager>();
        PromotionManager& promo = facade.addComponent<PromotionManager>();
        bridge = &facade.addComponent<PelmoraBridge>();
        bridge->adsHigh = ads;
        bridge->analytics = analytics;
        bridge->promo = promo;
        GameObject& mediationObject = GameObject::create("MediationBridge");
        MediationManager& manager = mediationObject.addComponent<MediationManager>();
        mediation = &mediationObject.addComponent<MediationBridge>();
        mediation->manager = manager;
        settle();
    }
    ~Services() {
        engine.scenes().unloadAll();
        setContentRoot(SD_CONTENT_DIR);
        Prefs::close();
    }

    // Lets every load in flight finish and its callbacks reach the main thread, however busy the machine.
    void settle() {
        // A frame may start loads (managers load in start, and again after a show); the next one delivers
        // them.
        for (int round = 0; round < 5; ++round) {
            engine.frame(1.f / 60.f);
            for (int waited = 0; DelayedWorker::unfinishedTasks() > 0 && waited < 10000; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Game seconds, a quarter second a frame.
    void runGameSeconds(float seconds) { engine.run(int(seconds * 4 + 0.5f), 0.25f); }
    AdOverlay& overlay() { return AdOverlay::instance(); }
    std::string showingUnit() { return overlay().isShowing() ? overlay().current()->unitId : ""; }
    // Watches the ad on screen for `seconds` of real time (or to its end) and closes it.
    void watchAndClose(float seconds = 100) {
        engine.run(int(std::min(seconds, 5.f) * 60), 1.f / 60.f);
        if (seconds >= 100) overlay().skipToEnd();
        overlay().pressClose();
        settle();
    }

    TempDir dir;
    Engine engine;
    PelmoraBridge* bridge = nullptr;
    MediationBridge* mediation = nullptr;
};

} // namespace sd::test
