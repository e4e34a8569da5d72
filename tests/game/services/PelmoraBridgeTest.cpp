/*
 * Checks the service facade from outside: the store page it agrees to open, its life as a single
 * persistent object, the events it stores, its settings and the state it reports. Results are read
 * where they end up, in the log, the analytics database, the preferences and the state dump.
 */
#include "game/services/PelmoraBridge.h"

#include "engine/platform/Log.h"
#include "engine/scene/StateDump.h"
#include "game/services/ServicesFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace sd {
namespace {

using test::Services;

TEST(PelmoraBridgeTest, RateGameRefusesAStorePageThatIsNotWeb) {
    Services services;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "", "market://details?id=x"}) {
        // A new capture for each address, so a message from the previous one cannot satisfy the
        // check.
        LogCapture capture;
        services.bridge->url = url;
        services.bridge->RateGame();
        EXPECT_TRUE(capture.contains("is not an http or https address")) << url;
    }
}

TEST(PelmoraBridgeTest, OneFacadeSurvivesSceneLoadsAndADuplicateGoes) {
    Services services;
    GameObject& duplicate = GameObject::create("PelmoraBridge");
    duplicate.addComponent<PelmoraBridge>();
    // One frame lets the duplicate find the existing instance and give way to it.
    services.engine.frame(1.f / 60.f);
    EXPECT_EQ(PelmoraBridge::instance.get(), services.bridge);
    EXPECT_EQ(&services.bridge->gameObject().scene(), &services.engine.scenes().persistent());
    // Empties only the active scene; the facade survives because it lives in the persistent one.
    services.engine.scenes().resetActive();
    EXPECT_TRUE(PelmoraBridge::instance);
}

TEST(PelmoraBridgeTest, LogEventStoresTheEvent) {
    Services services;
    services.bridge->LogEvent("Play_editor_mode");
    services.bridge->adsHigh->ShowInterstialWithParam(2, nullptr); // logs ad_inter_unit_show

    // Reads the database through a second connection while the services are still running, so the
    // events must be written by now.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((services.dir / "data/analytics.db").string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, parameters FROM events ORDER BY id", -1, &query, nullptr);
    std::vector<std::string> names;
    while (sqlite3_step(query) == SQLITE_ROW) {
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(query, 1)), "{}");
    }
    // The statement is finalized before the connection closes, because sqlite3_close refuses while
    // one is still open.
    sqlite3_finalize(query);
    sqlite3_close(db);
    EXPECT_EQ(names, (std::vector<std::string>{"app_open", "Play_editor_mode", "ad_inter_unit_show"}))
        << "the application-open event is logged when analytics start";
}

TEST(PelmoraBridgeTest, SettingsAndConfigComeFromTheStore) {
    Services services;
    EXPECT_EQ(PelmoraBridge::TimeShowAds(), 45.f);
    EXPECT_EQ(AnalyticsManager::RateType(), 0);
    // The float 45 comes back as "45", without decimals.
    EXPECT_EQ(services.bridge->GetConfig("game_time_show_ad"), "45");
    Prefs::setFloat("TimeShowAds", 60);
    AnalyticsManager::setRateType(2);
    EXPECT_EQ(services.bridge->GetConfig("game_time_show_ad"), "60");
    EXPECT_EQ(services.bridge->GetConfig("game_rate_dialog"), "2");
    EXPECT_EQ(services.bridge->GetConfig("no_such_setting"), "");
    services.bridge->ShowPromotion();
    EXPECT_TRUE(services.bridge->promo->canShow);
    services.bridge->HidePromotion();
    EXPECT_FALSE(services.bridge->promo->canShow);
}

TEST(PelmoraBridgeTest, StateDumpShowsUnitsTheAdOnScreenAndPacing) {
    Services services({{"inter-low", "", "inter-high"}});
    services.runGameSeconds(46);
    ASSERT_TRUE(services.bridge->ShowInterstitial(2, nullptr));
    Json ads = StateDump::read("services.ads");
    // The second unit has an empty name and is never ready, and the third is the one on screen,
    // which leaves only the first.
    EXPECT_EQ(ads["network"]["interstitial"], Json({true, false, false}));
    EXPECT_EQ(ads["network"]["rewarded"], Json({true, true, true}));
    EXPECT_EQ(ads["mediation"]["interstitial"], true);
    EXPECT_EQ(ads["showing"]["unit"], "inter-high");
    EXPECT_NEAR(ads["lastShow"]["facade"].get<float>(), 46, 0.3f);
    // Stays at zero because the facade made the show; each source records its own time.
    EXPECT_EQ(ads["lastShow"]["mediation"], 0.f);
}

} // namespace
} // namespace sd
