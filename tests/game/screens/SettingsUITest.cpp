/*
 * Drives the menu and settings templates with injected input and direct calls to button callbacks,
 * then checks labels, stored values, audio gain and keyboard focus. The fixture prepares a
 * temporary preference store, a player, settings, seven level resources and a flow object before
 * it instantiates the two screens. Tests advance the engine by hand through frames, key or press,
 * because injected input is seen only when a frame runs. Preferences, resources, input, audio mix
 * and palette are shared by the whole process, so TearDown puts them back for the next test.
 */
#include "game/screens/SettingsUI.h"

#include "engine/audio/AudioMix.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/platform/CalendarDate.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "engine/time/FrameStats.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"
#include "game/core/GamePalette.h"
#include "game/progress/GameFlowData.h"
#include "game/progress/GameSettings.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/screens/DailyRewardRecord.h"
#include "game/screens/MenuMultilang.h"
#include "game/screens/MenuUIController.h"
#include "platform/TempDir.h"

#include <gtest/gtest.h>
#include <set>

using namespace sd;
using sd::test::TempDir;

namespace {

// The real menu and settings templates over a small level list (seven levels: two rows of entries, some
// locked with their trial button).
class SettingsScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // The store opens first because the reward and sound settings below are written to it. A
        // failed assertion here ends SetUp and skips the test body, but TearDown still runs.
        ASSERT_TRUE(Prefs::open(tmp / "prefs.db"));
        Locale::setOverride("English");
        Resources::clearCache();
        Input::reset();
        // Today's login reward already collected: its dialog would cover the menu.
        GameObject::create("PlayerPersistentData")
            .addComponent<PlayerPersistentData>()
            .setDailyReward(DailyRewardRecord{CalendarDate::today(), 0}.format());
        GameObject::create("GameSettings").addComponent<GameSettings>();
        Json list = Json::array();
        // Prices rise from 0 for level 0 to 600 for level 6, so the list mixes a free entry with
        // ones that cost something.
        for (int id = 0; id < 7; ++id) {
            std::string path = "Test/Level" + std::to_string(id);
            Resources::add(path, {{"name", path},
                                  {"components",
                                   {{{"type", "Level"},
                                     {"levelID", id},
                                     {"price", id * 100},
                                     {"levelName", "Level " + std::to_string(id)}}}}});
            list.push_back(path);
        }
        // The list names the levels by path, and they are registered above first, so the paths
        // resolve whenever the flow object reads them.
        Json node = {{"name", "GameFlowData"},
                     {"components", {{{"type", "GameFlowData"}, {"levelList", list}}}}};
        flow = instantiate(Resources::add("Test/GameFlowData", node))->getComponent<GameFlowData>();
        // Sound off: the menu does not synthesise its music loop, which costs most of a second.
        Prefs::setInt("Sound", 0);
        menu = instantiate("UI/MenuUI")->getComponent<MenuUIController>();
        settings = instantiate("UI/Settings")->getComponent<SettingsUI>();
        frames(2);
    }
    // Resets static state that would otherwise outlive the fixture, such as the colour-blind
    // palette or a key still held down. The engine is a member, so the scene objects still exist
    // while this runs.
    void TearDown() override {
        Input::reset();
        AudioMix::reset();
        FrameStats::reset();
        GamePalette::useColourBlind(false);
        Resources::clearCache();
        Locale::setOverride("");
        Prefs::close();
    }

    // beginFrame precedes each engine frame, so whatever was injected since the last call counts
    // as input of the frame about to run.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::beginFrame();
            engine.frame(1.f / 60.f);
        }
    }
    // Holds the key for one whole frame and releases it in a second one, so when this returns the
    // release has been processed too. press below takes one frame and leaves the release for the
    // next.
    void key(Key k) {
        Input::injectKey(k, true);
        frames(1);
        Input::injectKey(k, false);
        frames(1);
    }
    UISystem& ui() { return *engine.scenes().active().findSystem<UISystem>(); }
    // Gives an empty string when nothing has the focus, so callers can compare paths without a
    // null check.
    std::string focused() {
        UIWidget* w = ui().focusedControl();
        return w ? w->path() : "";
    }
    // Returns a set of widget pointers, so it can be compared with the result of reachableByKeys
    // whatever order the controls were found in.
    std::set<const UIWidget*> focusable() {
        std::set<const UIWidget*> controls;
        for (const auto& c : ui().focusableControls())
            controls.insert(c.widget);
        return controls;
    }
    bool has(const std::set<const UIWidget*>& controls, const std::string& path) {
        return controls.count(ui().find(path)) > 0;
    }
    UIButton& button(const std::string& path) { return *ui().find(path)->getComponent<UIButton>(); }

    // Every control the arrow keys reach from the first one shown, going out from each control found.
    std::set<const UIWidget*> reachableByKeys() {
        press(Key::Down); // shows the highlight on the top-left control
        std::vector<UIWidget*> queue{ui().focusedControl()};
        std::set<const UIWidget*> reached{queue.front()};
        while (!queue.empty()) {
            UIWidget* from = queue.back();
            queue.pop_back();
            // The focus is put back on the starting control before each direction, since the
            // previous press may have moved it. Every control costs four presses, so eight
            // controls take 32 frames.
            for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right}) {
                ui().focusControl(*from);
                press(k);
                // insert reports true only for a control not seen before. Each one is therefore
                // queued once, and the search ends even though the arrow keys lead in circles.
                if (UIWidget* at = ui().focusedControl(); at && reached.insert(at).second)
                    queue.push_back(at);
            }
        }
        return reached;
    }
    // A key press and release in one frame: the press shows this frame, the release the next.
    void press(Key k) {
        Input::injectKey(k, true);
        Input::injectKey(k, false);
        frames(1);
    }

    // Declared before the engine and so destroyed after it: the directory outlives the objects of
    // the scene.
    TempDir tmp;
    Engine engine;
    // These three point into the scene, which owns the objects. A test that destroys one must not
    // use its pointer afterwards.
    GameFlowData* flow = nullptr;
    MenuUIController* menu = nullptr;
    SettingsUI* settings = nullptr;
};

TEST_F(SettingsScreen, TheOpenButtonShowsOnlyWithTheMainMenu) {
    EXPECT_TRUE(settings->openButton->gameObject().activeInHierarchy());
    menu->ShowLevels();
    frames(1);
    EXPECT_FALSE(settings->openButton->gameObject().activeInHierarchy());
    menu->HideLevels();
    frames(1);
    settings->openButton->onClick();
    EXPECT_TRUE(settings->isOpen());
    EXPECT_TRUE(SettingsUI::anyOpen());
    settings->closeButton->onClick();
    EXPECT_TRUE(SettingsUI::anyOpen())
        << "the frame it closed in still holds Escape back from the pause panel";
    frames(1);
    EXPECT_FALSE(SettingsUI::anyOpen());

    // A panel gone with its scene leaves no mark that a later clock at the same frame number would read.
    settings->openButton->onClick();
    settings->closeButton->onClick();
    int closedAt = Time::frameCount();
    GameObject::destroy(settings->gameObject());
    frames(1);
    // Running the restarted clock up to closedAt brings back the frame number at which the panel
    // closed. A mark left behind by the destroyed panel would compare equal here, and anyOpen
    // would answer true.
    Time::reset();
    while (Time::frameCount() < closedAt)
        frames(1);
    // Confirms that the loop stopped exactly on that number; on any other frame the last check
    // would prove nothing.
    EXPECT_EQ(Time::frameCount(), closedAt);
    EXPECT_FALSE(SettingsUI::anyOpen());
}

// No frame runs between a click and its checks, so the texts have to change inside the click
// itself and not in a later update.
TEST_F(SettingsScreen, ChoosingALanguageSwitchesEveryOpenScreenAtOnce) {
    settings->open();
    settings->languageButtons[1]->onClick(); // German
    EXPECT_EQ(menu->menuLang->lbtap->text, flow->langGER["taptostart"]);
    EXPECT_EQ(settings->lbTitle->text, "Einstellungen");
    EXPECT_EQ(GameSettings::Language(), "German");
    UILabel& english =
        *settings->languageButtons[0]->transform().find("Caption")->gameObject().getComponent<UILabel>();
    EXPECT_EQ(english.text, "English") << "each language keeps its own name";

    settings->languageButtons[3]->onClick(); // Russian
    EXPECT_EQ(menu->menuLang->lbtap->text, flow->langRUS["taptostart"]);
    EXPECT_EQ(settings->lbTitle->text, "Настройки");
}

// A slider follows a pointer press at its ends and its middle, stores the level and is heard at once.
TEST_F(SettingsScreen, VolumeSlidersAreStoredAndHeard) {
    settings->open();
    frames(1);
    AudioSource& music = *menu->bgMusic; // on the music channel, playing a short clip
    music.setClip("hit");
    // Looping keeps the short clip playing through the frames of the drag, so there is still a
    // gain to read afterwards.
    music.setLoop(true);
    music.play();
    Rect bar = settings->musicSlider->getComponent<UIWidget>()->screenRect();
    // Turns a fraction of the bar's width into a screen point at half its height. Values outside 0
    // to 1 are allowed: -0.5 lies half a bar's width to the left of it.
    auto at = [&](float fraction) { return Vector2{bar.x + bar.width * fraction, bar.y + bar.height / 2}; };
    // A mouse drag in three frames: down at one point, move to the other, release there. Inside
    // this test it hides the fixture's press, which sends keys.
    auto press = [&](float from, float to) {
        Input::injectMouseMove(at(from));
        Input::injectMouseButton(0, true, at(from));
        frames(1);
        Input::injectMouseMove(at(to));
        frames(1);
        Input::injectMouseButton(0, false, at(to));
        frames(1);
    };
    press(0.25f, 0.25f);
    EXPECT_EQ(GameSettings::MusicVolume(), 25);
    EXPECT_EQ(settings->musicValue->text, "25 %");
    EXPECT_NEAR(music.effectiveGain(), 0.25f, 1e-4f);
    // The drag starts on the bar and ends outside it, so the slider must follow the held pointer
    // and clamp: the stored level is 0, not -50.
    press(0.9f, -0.5f); // dragged past the left end
    EXPECT_EQ(GameSettings::MusicVolume(), 0);
    EXPECT_EQ(GameSettings::EffectsVolume(), 100) << "the other slider stays";

    // One step is five points, taking the untouched effects level from 100 to 95 and its channel
    // gain to 0.95.
    settings->effectsSlider->step(-1);
    EXPECT_EQ(GameSettings::EffectsVolume(), 95);
    EXPECT_FLOAT_EQ(AudioMix::gain(AudioChannel::Effects), 0.95f);
}

TEST_F(SettingsScreen, SwitchesStoreTheirValueAndTheMenuShowsTheSlowMotionOne) {
    settings->open();
    settings->slowButton->onClick();
    settings->shakeButton->onClick();
    settings->fpsButton->onClick();
    settings->colourBlindButton->onClick();
    settings->windowSizeButton->onClick();
    settings->close();
    // The fallback of 1 makes this fail if the click stored nothing, because a missing key would
    // then read as 1.
    EXPECT_EQ(Prefs::getInt("Slow", 1), 0);
    EXPECT_FALSE(GameSettings::ScreenShake());
    EXPECT_TRUE(FrameStats::shown());
    EXPECT_TRUE(GamePalette::colourBlind());
    EXPECT_EQ(GameSettings::WindowSize(), "1600x900");
    EXPECT_EQ(menu->sprSlow->spriteName, "ocsen") << "the menu's own button follows the panel";
}

TEST_F(SettingsScreen, TheKeysReachEveryButtonOfTheMenuAndTheLevelList) {
    std::set<const UIWidget*> menuControls = focusable();
    EXPECT_TRUE(has(menuControls, "MenuUI/MenuPanel/Play"));
    EXPECT_TRUE(has(menuControls, "Settings/Open"));
    // Equality checks both directions: no focusable control is out of reach of the arrow keys, and
    // they never land on one that is not listed.
    EXPECT_EQ(reachableByKeys(), menuControls);

    menu->ShowLevels();
    frames(2);
    std::set<const UIWidget*> levelControls = focusable();
    // A lower bound, since the trial buttons of locked levels can add to the seven entries and the
    // back button.
    EXPECT_GE(levelControls.size(), 8u) << "seven entries and the back button";
    EXPECT_FALSE(has(levelControls, "MenuUI/MenuPanel/Play")) << "the main menu is hidden";
    EXPECT_EQ(reachableByKeys(), levelControls);
}

TEST_F(SettingsScreen, EnterPressesTheFocusedButtonAndEscapeGoesBack) {
    key(Key::Down);
    // Walks right until the focus no longer changes, then goes down a row. The limit of ten tries
    // ends the walk if Play cannot be reached, and the assertion below then reports where it
    // stopped.
    for (int tries = 0; tries < 10 && focused() != "MenuUI/MenuPanel/Play"; ++tries) {
        std::string before = focused();
        key(Key::Right);
        if (focused() == before) key(Key::Down);
    }
    ASSERT_EQ(focused(), "MenuUI/MenuPanel/Play");
    key(Key::Enter);
    EXPECT_TRUE(menu->levelPanel->activeSelf());
    EXPECT_FALSE(focused().empty()) << "the highlight moves on to the level list";
    key(Key::Escape);
    EXPECT_FALSE(menu->levelPanel->activeSelf()) << "Escape clicks the panel's back button";

    // The button goes down before the panel opens, so the first frame with the panel open already
    // sees the press and closes it.
    Input::injectKey(Key::PadB, true);
    settings->open();
    frames(1);
    EXPECT_FALSE(settings->isOpen()) << "B closes the settings as Escape does";
}

} // namespace
