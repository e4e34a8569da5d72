/*
 * Shows ads through the waterfalls and reads back what the services wrote to their analytics and
 * attribution databases. The first test plays one ad from each of three routes and then compares
 * stored rows as text. The second checks the numeric codes and placement names that the reports
 * use.
 */
#include "game/services/RevenueReport.h"
#include "game/services/ServicesFixture.h"
#include "game/services/Waterfall.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace sd {
namespace {

using test::Services;

// Rows of one table as "name parameters" lines.
std::vector<std::string> rows(const std::filesystem::path& database, const std::string& table) {
    // A database that cannot be opened gives an empty list, which the callers' checks then report.
    // Ordering by id lets a test address the rows by position.
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open(database.string().c_str(), &db) == SQLITE_OK)
        sqlite3_exec(
            db, ("SELECT name, parameters FROM " + table + " ORDER BY id").c_str(),
            [](void* into, int, char** values, char**) {
                // A lambda without captures is needed for SQLite's C callback, so the result list
                // travels through the void pointer. Returning anything but 0 would stop the query.
                static_cast<std::vector<std::string>*>(into)->push_back(std::string(values[0]) + " " +
                                                                        values[1]);
                return 0;
            },
            &out, nullptr);
    // Closing is needed even after a failed open, and closing a null handle does nothing.
    sqlite3_close(db);
    return out;
}

// Compares the whole line, so key order and number format count: 0 and 0.0 are different rows.
bool hasRow(const std::vector<std::string>& all, const std::string& text) {
    return std::find(all.begin(), all.end(), text) != all.end();
}

TEST(RevenueTest, EveryPaidReportReachesAnalyticsAndAttribution) {
    Services services;
    // Interstitials are paced from the start of the game, so the first one has to wait.
    services.runGameSeconds(46);
    ASSERT_TRUE(ShowInterstitialWaterfall(nullptr));
    services.watchAndClose();
    ASSERT_TRUE(ShowRewardedWaterfall(nullptr)); // the high unit, watched to its end
    services.watchAndClose();
    // Too short a wait for the facade's next interstitial but enough for the mediation's, so this
    // show takes the other reporting route.
    services.runGameSeconds(31);
    ASSERT_TRUE(ShowInterstitialWaterfall(nullptr)); // the facade is paced: the mediation shows
    services.watchAndClose();

    auto events = rows(services.dir / "data/analytics.db", "events");
    EXPECT_TRUE(hasRow(events, R"(ad_impression {"valuemicros":0,"currency":"USD","precision":"UNKNOWN",)"
                               R"("adunitid":"inter-high","network":"LocalAdapter"})"));
    EXPECT_TRUE(hasRow(events, R"(ad_impression {"valuemicros":0,"currency":"USD","precision":"UNKNOWN",)"
                               R"("adunitid":"reward-high","network":"LocalAdapter"})"));
    EXPECT_TRUE(hasRow(
        events, R"(ad_impression {"ad_platform":"local_mediation","ad_source":"LocalAdapter",)"
                R"("ad_unit_name":"medinter","ad_format":"Interstitial","value":0.0,"currency":"USD"})"));
    EXPECT_TRUE(hasRow(events, "app_open {}"));

    auto reports = rows(services.dir / "data/attribution.db", "attribution");
    // Stops the test here if a report is missing, because the lines below index the list.
    ASSERT_EQ(reports.size(), 3u) << "the test key in the fixture starts attribution";
    EXPECT_NE(reports[0].find(R"("adType":3,"adUnitId":"inter-high")"), std::string::npos);
    EXPECT_NE(reports[1].find(R"("adType":1,"adUnitId":"reward-high")"), std::string::npos);
    // Attribution gets the placement name GameInter for the mediation's ad, while the analytics
    // row above carries its unit, medinter.
    EXPECT_NE(reports[2].find(R"("adType":3,"adUnitId":"GameInter")"), std::string::npos);
}

TEST(RevenueTest, AttributionCodesOfEveryFormat) {
    EXPECT_EQ(attributionAdType(AdFormat::Interstitial), 3);
    EXPECT_EQ(attributionAdType(AdFormat::Rewarded), 1);
    EXPECT_EQ(attributionAdType(AdFormat::AppOpen), 2);
    EXPECT_EQ(attributionAdType(AdFormat::Banner), 5);
    EXPECT_EQ(attributionAdType(AdFormat::Mrec), 8);
    using Placement = std::pair<int, std::string>;
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(mediationAdType("Banner"), (Placement{5, "GameBanner"}));
    EXPECT_EQ(mediationAdType("Interstitial"), (Placement{3, "GameInter"}));
    EXPECT_EQ(mediationAdType("RewardedVideo"), (Placement{1, "GameRewarded"}));
    // A format without a code of its own gives 0 and an empty name.
    EXPECT_EQ(mediationAdType("Offerwall"), (Placement{0, ""}));
}

} // namespace
} // namespace sd
