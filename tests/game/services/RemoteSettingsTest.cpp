/*
 * Feeds the launch's settings fetch from a local HTTP server and checks what reaches the
 * preferences and the getters of the facade, the mediation and the analytics. The server has to be
 * up before the services, because its address goes into the setup they are built from. The tests
 * cover accepted values, rejected values and a fetch that fails.
 */
#include "engine/platform/Log.h"
#include "engine/scene/StateDump.h"
#include "game/services/ServicesFixture.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

using test::AdSetup;
using test::Services;

// Serves one settings answer at /settings.
struct SettingsServer {
    explicit SettingsServer(std::string answer)
        : server([this](httplib::Server& s, test::LocalHttpServer&) {
              // The handler reads body through this when a request comes in, so the object must
              // stay at its address while the server runs.
              s.Get("/settings", [this](const httplib::Request&, httplib::Response& r) {
                  r.set_content(body, "application/json");
              });
          }),
          body(std::move(answer)) {}
    test::LocalHttpServer server;
    std::string body;
};

// The facade with its remote service at the server; returns once the launch's fetch has been answered.
void fetchOnce(Services& services) {
    // The answer arrives in real time while its effects need engine frames, so each pass runs one
    // frame and sleeps a millisecond. "none" counts as waiting too, since the fetch may not have
    // begun. A timeout ends this helper but not the calling test.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (services.bridge->analytics->lastFetchText() == "none" ||
           services.bridge->analytics->lastFetchText() == "pending") {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        services.run(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    services.run(2);
}

AdSetup served(const SettingsServer& server) {
    AdSetup setup;
    setup.remoteAddress = server.server.url("/settings");
    return setup;
}

TEST(RemoteSettingsTest, AFetchedIntervalOfSixtyPacesBothTheFacadeAndTheMediation) {
    // Numbers may come as JSON numbers or as text: "40" is stored as 40 and "3" becomes rate type
    // 3.
    SettingsServer server(R"({"game_time_show_ad": 60, "spam_ads_time_check": "40", "to_setting_spam_ads": 1,
                              "spam_ads_editor_time_check": 90, "game_rate_dialog": "3"})");
    Services services(served(server));
    fetchOnce(services);
    EXPECT_EQ(PelmoraBridge::TimeShowAds(), 60.f);
    EXPECT_EQ(MediationBridge::TimeShowAds(), 60.f);
    EXPECT_EQ(Prefs::getFloat("Ads_TimeShowAdsSpam"), 40.f);
    EXPECT_EQ(Prefs::getFloat("TimeShowAdsSpamEditor"), 90.f);
    EXPECT_EQ(Prefs::getFloat("SettingCheckSpam"), 1.f);
    EXPECT_EQ(AnalyticsManager::RateType(), 3);
    EXPECT_EQ(services.bridge->GetConfig("game_time_show_ad"), "60");

    // After 50 s the mediation's usual 45 s would have passed, so a refusal here shows that the
    // fetched 60 is in force. Another 11 s makes 61.
    services.runGameSeconds(50);
    EXPECT_FALSE(services.bridge->canShowInterHigh());
    EXPECT_FALSE(services.mediation->isReadyInter());
    services.runGameSeconds(11);
    EXPECT_TRUE(services.bridge->canShowInterHigh());
    EXPECT_TRUE(services.mediation->isReadyInter());
}

TEST(RemoteSettingsTest, WrongKindsAndUnsafeNumbersKeepTheStoredValues) {
    SettingsServer server(
        R"({"game_time_show_ad": 0, "spam_ads_time_check": -30, "to_setting_spam_ads": "often",
                              "spam_ads_editor_time_check": 12.5, "game_rate_dialog": "two",
                              "image_url_game": "file:///etc/passwd", "crosspromotion_url_game": "javascript:x"})");
    LogCapture log; // the fetch may be answered while the services start
    Services services(served(server));
    // Differs from the mediation's 45, so the two checks below can tell a kept stored value from a
    // default.
    Prefs::setFloat("TimeShowAds", 50);
    fetchOnce(services);
    EXPECT_EQ(PelmoraBridge::TimeShowAds(), 50.f) << "0 would let ads show back to back";
    EXPECT_EQ(MediationBridge::TimeShowAds(), 45.f);
    // The second argument is what comes back when nothing is stored, so these three checks show
    // that the rejected values were not written.
    EXPECT_EQ(Prefs::getFloat("Ads_TimeShowAdsSpam", 30), 30.f);
    EXPECT_EQ(Prefs::getFloat("SettingCheckSpam", 2), 2.f);
    EXPECT_EQ(Prefs::getFloat("TimeShowAdsSpamEditor", 60), 60.f);
    EXPECT_EQ(AnalyticsManager::RateType(), 0);
    EXPECT_EQ(services.bridge->promo->ImageUrl, "");
    EXPECT_TRUE(log.contains("\"game_time_show_ad\" = 0 is outside 10 to 3600"));
    EXPECT_TRUE(log.contains("\"game_rate_dialog\" = \"two\" is not a whole number"));
    EXPECT_TRUE(log.contains("\"image_url_game\" = \"file:///etc/passwd\" is not an address"));
}

TEST(RemoteSettingsTest, TheLaunchLogsTheFetchAndAFailedOneKeepsEverything) {
    LogCapture log;
    Services services; // no service address: nothing is requested
    // Stored after the services start and before the frames that report the failure, so a failed
    // fetch that reset the interval would show up below.
    Prefs::setFloat("TimeShowAds", 50);
    services.run(3);
    EXPECT_TRUE(log.contains("Fetching data..."));
    EXPECT_TRUE(log.contains("Fetch encountered an error."));
    EXPECT_TRUE(log.contains("Fetch failed for unknown reason"));
    EXPECT_EQ(PelmoraBridge::TimeShowAds(), 50.f);
    EXPECT_EQ(StateDump::read("services.remote.status"), "failure");
}

} // namespace
} // namespace sd
