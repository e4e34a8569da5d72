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
    bool eea = true;                // where the consent stand-in places the device
    std::string remoteAddress = ""; ///< The remote-settings service; empty: none.
    std::vector<std::string> appOpenUnits = {};
};

// The process-wide service objects as the first scene wires them, over a temporary data folder and
// deployment settings with instant loads, 1 s interstitials and 2 s rewarded ads.
class Services {
public:
    explicit Services(const AdSetup& setup = {}) {
        Prefs::open(dir / "prefs.db");
        DataDir::set(dir / "data");
        std::filesystem::create_directories(dir / "content/sdk");
        Json settings = {{"interstitialLength", 1},
                         {"rewardedLength", 2},
                         {"attributionKey", "0a1b2c3d4e5f6a7b"},
                         {"network",
                          {{"fillRate", setup.networkFill},
                           {"loadDelay", 0},
                           {"units",
                            {{"interstitial", setup.interstitialUnits},
                             {"rewarded", setup.rewardedUnits},
                             {"appOpen", setup.appOpenUnits}}}}},
                         {"mediation",
                          {{"appKey", "testkey1"},
                           {"fillRate", setup.mediationFill},
                           {"loadDelay", 0},
                           {"units", {{"interstitial", {"medinter"}}, {"rewarded", {"medreward"}}}}}}};
        std::ofstream(dir / "content/sdk/ads.json") << settings.dump();
        std::ofstream(dir / "content/sdk/consent.json")
            << Json{{"geography", setup.eea ? "eea" : "other"}, {"updateDelay", 0.5}}.dump();
        std::ofstream(dir / "content/sdk/remote.json")
            << Json{{"address", setup.remoteAddress}, {"timeout", 0.5}, {"connectTimeout", 0.3}}.dump();
        setContentRoot(dir / "content");
        Time::reset();
        Clock::reset();

        GameObject& facade = GameObject::create("PelmoraBridge");
        AdsManager& ads = facade.addComponent<AdsManager>();
        AnalyticsManager& analytics = facade.addComponent<AnalyticsManager>();
        PromotionManager& promo = facade.addComponent<PromotionManager>();
        GDPRScript& gdpr = facade.addComponent<GDPRScript>();
        bridge = &facade.addComponent<PelmoraBridge>();
        bridge->adsHigh = ads;
        bridge->analytics = analytics;
        bridge->promo = promo;
        bridge->gdpr = gdpr;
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

    // Lets every load due on the engine clock finish and its callbacks reach the main thread, however busy
    // the machine: a frame may start loads (managers load in start, and again after a show), the next one
    // delivers them.
    void settle() {
        for (int round = 0; round < 5; ++round) {
            engine.frame(1.f / 60.f);
            DelayedWorker::runDueTasks();
        }
    }
    // Game seconds, a quarter second a frame, with the SDKs' work due meanwhile done in its frame.
    void runGameSeconds(float seconds) { run(int(seconds * 4 + 0.5f), 0.25f); }
    void run(int frames, float realDelta = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i) {
            engine.frame(realDelta);
            DelayedWorker::runDueTasks();
        }
    }
    AdOverlay& overlay() { return AdOverlay::instance(); }
    std::string showingUnit() { return overlay().isShowing() ? overlay().current()->unitId : ""; }
    // Watches the ad on screen for `seconds` of real time (or to its end) and closes it.
    void watchAndClose(float seconds = 100) {
        run(int(std::min(seconds, 5.f) * 60), 1.f / 60.f);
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
