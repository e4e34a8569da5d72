/*
 * Tests the central game data object: the order of its levels, item lookup in its pools, the
 * choice of language pack, its single instance and its state dump. Small templates are registered
 * in Resources first, and the flow then refers to them by path. The last test leaves the fixture
 * aside and checks the achievement list in the shipped template.
 */
#include "ProgressFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/StateDump.h"
#include "game/core/GameData.h"
#include "game/core/InstantiateObject.h"

#include <gmock/gmock.h>

using namespace sd;
using namespace sd::test;

namespace {

using FlowData = ProgressTest;

struct TestVehicle : InstantiateObject {
    float wheelSize = 1;
    static void reflect(Fields<TestVehicle>& f) {
        f.inherit<InstantiateObject>().field("wheelSize", &TestVehicle::wheelSize);
    }
};
// Registration makes the "type": "TestVehicle" entry in a template resolve to this struct.
SD_COMPONENT(TestVehicle);

// Components form a list even when there is just one, hence the extra braces. The level must be
// registered before a flow that lists its path is made.
void addLevel(const std::string& path, int id, int price) {
    Resources::add(
        path, {{"name", path},
               {"components",
                {{{"type", "Level"}, {"levelID", id}, {"price", price}, {"levelName", "Level " + path}}}}});
}

// The Rigidbody stands first on purpose, so reading the item's info has to look past the first
// component.
void addVehicle(const std::string& path, int id, int price) {
    Resources::add(path,
                   {{"name", path},
                    {"components",
                     {{{"type", "Rigidbody"}},
                      {{"type", "TestVehicle"}, {"id", id}, {"price", price}, {"itemName", "Car" + path}}}}});
}

std::vector<std::string> paths(const std::vector<TemplateRef>& list) {
    std::vector<std::string> out;
    for (const TemplateRef& ref : list)
        out.push_back(ref.path);
    return out;
}

// Equal prices need not keep their order. From A, B, C (5, 5, 3), swapping the first with the
// cheaper C gives C, B, A, where a stable sort would give C, A, B.
TEST_F(FlowData, SortsLevelsByPriceInExchangeOrder) {
    addLevel("A", 1, 5);
    addLevel("B", 2, 5);
    addLevel("C", 3, 3);
    addLevel("D", 4, 0);
    GameFlowData& flow = makeFlow(Json::array(), Json::array({"A", "B", "C"}));
    // No sort was asked for here: making the flow already orders the levels.
    EXPECT_THAT(paths(flow.levelList), ::testing::ElementsAre("C", "B", "A"));

    flow.levelList = {{"B"}, {"A"}, {"D"}, {"C"}};
    flow.SortLevels();
    EXPECT_THAT(paths(flow.levelList), ::testing::ElementsAre("D", "C", "B", "A"));
}

TEST_F(FlowData, FindsItemsByIdAndCopesWithEmptyPools) {
    addVehicle("V1", 1, 300);
    addVehicle("V6", 6, 900);
    GameFlowData& flow = makeFlow();
    EXPECT_EQ(GameFlowData::findItem(flow.vehiclePoolPrefab, 1), nullptr);

    // The path without a template sits in the middle, so the search must step over it to reach V6.
    flow.vehiclePoolPrefab = {{"V1"}, {"missing"}, {"V6"}};
    const Template* found = GameFlowData::findItem(flow.vehiclePoolPrefab, 6);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->path(), "V6");
    EXPECT_EQ(GameFlowData::findItem(flow.vehiclePoolPrefab, -1), nullptr);

    // Price and name come from the template itself, with no vehicle created.
    std::optional<ItemInfo> info = InstantiateObject::infoOf(*found);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->price, 900);
    EXPECT_EQ(info->itemName, "CarV6");
}

struct LanguageChoice {
    const char* device;
    const char* scoreText;
};

class LanguageSelection : public ProgressTest, public ::testing::WithParamInterface<LanguageChoice> {};

TEST_P(LanguageSelection, PicksThePackOfTheDeviceLanguage) {
    // Set before the flow is made, because the flow picks its pack while it starts. French has no
    // text of its own here and reads the English one.
    Locale::setOverride(GetParam().device);
    GameFlowData& flow = makeFlow();
    EXPECT_EQ(flow.text("score"), GetParam().scoreText);
}

INSTANTIATE_TEST_SUITE_P(
    FlowData, LanguageSelection,
    ::testing::Values(LanguageChoice{"French", "Score"}, LanguageChoice{"English", "Score"},
                      LanguageChoice{"German", "Punkte"}, LanguageChoice{"Italian", "Punti"},
                      LanguageChoice{"Russian", "Очки"}, LanguageChoice{"Spanish", "Puntos"}));

TEST_F(FlowData, MissingTextsAndPacksReadAsTheirKeys) {
    GameFlowData& flow = makeFlow();
    EXPECT_EQ(flow.text("no-such-key"), "no-such-key");
    // Loading a missing pack also drops the texts already held, so even "score", which the English
    // pack has, now reads as its key.
    flow.langEngPack = "lang/Missing.json";
    flow.LoadLanguagleFile();
    EXPECT_EQ(flow.text("score"), "score");
}

TEST_F(FlowData, OneInstanceAndItsStateDump) {
    addLevel("A", 3, 50);
    addVehicle("V6", 6, 900);
    // Ownership is looked up by kind and id, so this makes vehicle 6 owned, while level 3 stays
    // unowned in the dump.
    makePlayer().unlockItem("VEHICLE6");
    GameFlowData& flow = makeFlow(
        Json::array(
            {{{"achieID", 0}, {"achieAmount", 10}, {"achieReward", 5}, {"achiePref", "Achievement:0:1"}}}),
        Json::array({"A"}));
    flow.vehiclePoolPrefab = {{"V6"}};
    // A second flow must give way to the first. The frame that follows lets its removal take
    // effect before the checks.
    makeFlow();
    engine.frame(1.f / 60);
    EXPECT_EQ(GameFlowData::instance().get(), &flow);
    // The surviving flow is not found in the active scene either, so other code must reach it
    // through instance().
    EXPECT_EQ(engine.scenes().active().findObjectOfType<GameFlowData>(), nullptr);

    GameData::gameMode = GameMode::EDITOR;
    flow.UpdateAchievement(0, 4);
    Json dump = StateDump::collect();
    // The mode is global, so it is put back before any check and does not leak into later tests.
    GameData::gameMode = GameMode::NORMAL;
    EXPECT_EQ(dump["gameMode"], "EDITOR");
    EXPECT_EQ(dump["achievements"][0]["counter"], 4);
    EXPECT_EQ(dump["levels"], Json::parse(R"([{"id": 3, "price": 50, "name": "Level A", "owned": false}])"));
    EXPECT_EQ(dump["pools"]["vehicles"],
              Json::parse(R"([{"id": 6, "price": 900, "itemName": "CarV6", "owned": true}])"));
    EXPECT_EQ(dump["pools"]["dolls"], Json::array());
}

TEST(FlowDataContent, TheShippedTemplateHoldsEveryAchievementKind) {
    Engine engine;
    // Drops cached templates so that the shipped one is read.
    Resources::clearCache();
    const Template* shipped = Resources::load("Progress/GameFlowData");
    ASSERT_NE(shipped, nullptr);
    GameFlowData flow;
    LoadContext ctx;
    ComponentRegistry::load(flow, shipped->data()["components"][0], ctx);

    std::set<std::string> prefs;
    std::map<int, std::vector<const GameAchievement*>> tiers;
    for (const GameAchievement& a : flow.achievementPool) {
        // Two tiers with the same pref would share one counter and one state.
        EXPECT_TRUE(prefs.insert(a.achiePref).second) << a.achiePref;
        // The pointers hold because the pool is not changed after this.
        tiers[a.achieID].push_back(&a);
    }
    ASSERT_EQ(tiers.size(), 9u);
    for (auto& [kind, list] : tiers) {
        EXPECT_GE(list.size(), 3u) << kind;
        // Each tier is compared with the one before it in file order, so both target and reward
        // must rise strictly within a kind.
        for (std::size_t i = 1; i < list.size(); ++i) {
            EXPECT_GT(list[i]->achieAmount, list[i - 1]->achieAmount) << kind;
            EXPECT_GT(list[i]->achieReward, list[i - 1]->achieReward) << kind;
        }
    }
}

} // namespace
