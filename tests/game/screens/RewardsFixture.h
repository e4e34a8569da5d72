#pragma once

#include "engine/platform/Clock.h"
#include "engine/platform/Locale.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/progress/GameFlowData.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/screens/DailyRewardUI.h"
#include "game/screens/LuckySpinUI.h"
#include "game/screens/MenuRewardButtons.h"
#include "game/screens/OnlineBonusController.h"
#include "game/screens/OnlineBonusUI.h"
#include "game/services/ServicesFixture.h"

#include <gtest/gtest.h>
#include <optional>

namespace sd::test {

// The real menu over the process-wide objects of a launch (player data, game data with four test dolls, the
// online-bonus controller and the ad services), with the calendar at 5 January 2027 and real time at 0.
class RewardsTest : public ::testing::Test {
protected:
    static constexpr int dolls = 4;

    void SetUp() override {
        services.emplace(adSetup()); // resets the clock: the calendar is set after it
        setToday("2027-01-05");
        // The services read their ad settings from a folder of their own; the menu comes from the game's.
        setContentRoot(SD_CONTENT_DIR);
        Locale::setOverride("English");
        Resources::clearCache();
        player = &GameObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
        Json pool = Json::array();
        for (int id = 0; id < dolls; ++id) {
            std::string path = "Test/Doll" + std::to_string(id);
            Resources::add(path,
                           {{"name", path},
                            {"components",
                             {{{"type", "Prop"}, {"id", id}, {"itemName", "Doll " + std::to_string(id)}}}}});
            pool.push_back(path);
        }
        Json flowNode = {{"name", "GameFlowData"},
                         {"components", {{{"type", "GameFlowData"}, {"dollPoolPrefab", pool}}}}};
        flow = instantiate(Resources::add("Test/GameFlowData", flowNode))->getComponent<GameFlowData>();
        bonusController = &GameObject::create("OnlineBonusController").addComponent<OnlineBonusController>();
    }
    void TearDown() override {
        services.reset();
        Resources::clearCache();
        Locale::setOverride("");
        Clock::reset();
    }
    virtual AdSetup adSetup() const { return {}; }

    static void setToday(const char* date) { Clock::setNow(*Clock::parseLocalTime(date)); }
    // Real time since launch at exactly `seconds` (whole and half seconds are exact in the timers' floats).
    static void atRealSeconds(double seconds) {
        Clock::WallTime today = Clock::now();
        Clock::reset();
        Clock::setNow(today);
        Clock::advance(seconds);
    }

    // A start of the menu scene: the menu of the last start goes, a new one is built and runs one frame.
    // Tests that need no main menu build only its reward screens ("UI/MenuRewards"), which is quicker.
    void startMenu(const char* layout = "UI/MenuUI") {
        if (menu) {
            GameObject::destroy(*menu);
            frame();
        }
        menu = instantiate(layout);
        ASSERT_NE(menu, nullptr);
        Transform* rewards =
            menu->name() == "MenuRewards" ? &menu->transform() : menu->transform().find("MenuRewards");
        ASSERT_NE(rewards, nullptr);
        auto at = [rewards]<typename T>(T*& component, const char* path) {
            Transform* found = *path ? rewards->find(path) : rewards;
            component = found ? found->gameObject().getComponent<T>() : nullptr;
            ASSERT_NE(component, nullptr) << path;
        };
        at(daily, "DailyReward");
        at(spin, "LuckySpin");
        at(bonus, "OnlineBonus");
        at(buttons, "");
        frame();
    }
    void frame() { services->engine.frame(1.f / 60.f); }
    // Frames of 1/60 s until `seconds` of real time have passed.
    void runFor(float seconds) { services->engine.run(int(seconds * 60 + 0.5f), 1.f / 60.f); }

    bool shown(const Ref<GameObject>& object) const { return object && object->activeInHierarchy(); }

    std::optional<Services> services;
    PlayerPersistentData* player = nullptr;
    GameFlowData* flow = nullptr;
    OnlineBonusController* bonusController = nullptr;
    GameObject* menu = nullptr;
    DailyRewardUI* daily = nullptr;
    LuckySpinUI* spin = nullptr;
    OnlineBonusUI* bonus = nullptr;
    MenuRewardButtons* buttons = nullptr;
};

// The same with no ad source that ever fills.
class RewardsWithoutAdsTest : public RewardsTest {
protected:
    AdSetup adSetup() const override {
        AdSetup setup;
        setup.networkFill = 0;
        setup.mediationFill = 0;
        return setup;
    }
};

} // namespace sd::test
