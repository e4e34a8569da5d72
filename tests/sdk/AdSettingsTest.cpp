/*
 * Loads the deployed ad settings and feeds faulty JSON to the same settings type. A bad value must
 * leave a usable default and a log line instead of failing the whole load.
 */
#include "engine/sdk/AdSettings.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

TEST(AdSettingsTest, ReadsTheDeploymentFile) {
    AdSettings s = AdSettings::load();
    // Pins the shape of the deployed data, so changing the number of units there means changing
    // these counts.
    EXPECT_EQ(s.network.unitsOf(AdFormat::Interstitial).size(), 3u);
    EXPECT_EQ(s.mediation.unitsOf(AdFormat::Rewarded).size(), 1u);
    EXPECT_FALSE(s.mediation.appKey.empty());
    EXPECT_GT(s.network.loadDelay, 0.f);
}

TEST(AdSettingsTest, BadValuesKeepDefaultsWithALogLine) {
    struct Case {
        const char* json;
        const char* logged;
    };
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {R"({"network": {"fillRate": "high"}})", "\"fillRate\" is not a number"},
        {R"({"network": {"units": {"popup": ["a"]}}})", "units \"popup\" ignored"},
        {R"({"network": {"units": {"rewarded": ["a", "b", "c", "d"]}}})", "keeping the first 3"},
    };
    for (const Case& c : cases) {
        // Created anew for each case and before parsing, so a message from an earlier case cannot
        // satisfy this one.
        LogCapture capture;
        AdSettings s = AdSettings::fromJson(c.json);
        EXPECT_TRUE(capture.contains(c.logged)) << c.json;
        // Checked in every case, including those that never mention fillRate: a fault elsewhere
        // must not disturb it.
        EXPECT_EQ(s.network.fillRate, 1.f) << c.json;
        EXPECT_LE(s.network.unitsOf(AdFormat::Rewarded).size(), 3u) << c.json;
    }
    // A number of the right type but outside the range must also end up as 1.
    EXPECT_EQ(AdSettings::fromJson(R"({"network": {"fillRate": 7}})").network.fillRate, 1.f);
}

} // namespace
} // namespace sd
