/*
 * Tests the player's settings from storage to effect. The static getters and setters work on
 * Prefs, and a table runs each setting through its default, a write and a damaged value. Adding a
 * GameSettings component applies the stored values to the sound mix, display, palette and
 * frame-rate display, and also listens for F3. The language is the exception: it takes effect
 * through GameFlowData.
 */
#include "game/progress/GameSettings.h"

#include "ProgressFixture.h"
#include "engine/audio/AudioMix.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/render/DisplayMode.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/time/FrameStats.h"
#include "game/core/GamePalette.h"
#include "game/progress/GameFlowData.h"

#include <functional>

using namespace sd;
using namespace sd::test;

namespace {

class GameSettingsTest : public ProgressTest {
protected:
    // The settings steer state shared by the whole process, so it is put back by hand, or later
    // tests would start with another volume, palette or window.
    void TearDown() override {
        AudioMix::reset();
        FrameStats::reset();
        GamePalette::useColourBlind(false);
        DisplayMode::set(false, 1280, 720);
        ProgressTest::TearDown();
    }
};

// What each setting reads as: fresh, after a write, and when the store holds something no write makes.
struct StoredCase {
    const char* key;
    // A function rather than a value, since it is called again after each change. Json lets
    // numbers, switches and texts share one table.
    std::function<Json()> read;
    Json fresh;
    std::function<void()> write;
    Json written;
    // Writes to Prefs directly, because the setter would refuse or clamp such a value.
    std::function<void()> damage;
};

// The damage covers several kinds: a number out of range (250), a wrong type (text for a volume, a
// float for a switch), an unknown name and a size that is not accepted. A float 1 does not count
// as true for Fullscreen.
const StoredCase storedCases[] = {
    {"MusicVolume", [] { return Json(GameSettings::MusicVolume()); }, 70,
     [] { GameSettings::setMusicVolume(35); }, 35, [] { Prefs::setInt("MusicVolume", 250); }},
    {"EffectsVolume", [] { return Json(GameSettings::EffectsVolume()); }, 100,
     [] { GameSettings::setEffectsVolume(0); }, 0, [] { Prefs::setString("EffectsVolume", "loud"); }},
    {"Language", [] { return Json(GameSettings::Language()); }, "",
     [] { GameSettings::setLanguage("Russian"); }, "Russian",
     [] { Prefs::setString("Language", "Klingon"); }},
    {"ScreenShake", [] { return Json(GameSettings::ScreenShake()); }, true,
     [] { GameSettings::setScreenShake(false); }, false, [] { Prefs::setInt("ScreenShake", 7); }},
    {"Fullscreen", [] { return Json(GameSettings::Fullscreen()); }, false,
     [] { GameSettings::setFullscreen(true); }, true, [] { Prefs::setFloat("Fullscreen", 1.f); }},
    {"WindowSize", [] { return Json(GameSettings::WindowSize()); }, "1280x720",
     [] { GameSettings::setWindowSize("1920x1080"); }, "1920x1080",
     [] { Prefs::setString("WindowSize", "9x9"); }},
    {"ShowFps", [] { return Json(GameSettings::ShowFps()); }, false, [] { GameSettings::setShowFps(true); },
     true, [] { Prefs::setInt("ShowFps", -1); }},
    {"ColourBlind", [] { return Json(GameSettings::ColourBlind()); }, false,
     [] { GameSettings::setColourBlind(true); }, true, [] { Prefs::setString("ColourBlind", "yes"); }},
};

class StoredSetting : public GameSettingsTest, public ::testing::WithParamInterface<StoredCase> {};

// The default has to be read first, before anything is stored.
TEST_P(StoredSetting, DefaultsRoundTripsAndFallsBackWhenDamaged) {
    const StoredCase& c = GetParam();
    EXPECT_EQ(c.read(), c.fresh);
    c.write();
    EXPECT_EQ(c.read(), c.written);
    EXPECT_TRUE(Prefs::hasKey(c.key));
    c.damage();
    // Starts after the damage is done, so the message naming the key must come from the read that
    // follows.
    LogCapture log;
    EXPECT_EQ(c.read(), c.fresh) << "a damaged value reads as the default";
    EXPECT_TRUE(log.contains(c.key));
}

// Keys become test names, so a new one must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Keys, StoredSetting, ::testing::ValuesIn(storedCases),
                         [](const auto& info) { return std::string(info.param.key); });

// Volumes have a nearest valid value and are clamped: 140 becomes 100 and -5 becomes 0. Names and
// sizes have none, so a bad one is refused and the earlier choice or default stays.
TEST_F(GameSettingsTest, OutOfRangeChoicesAreRefusedOrClamped) {
    GameSettings::setMusicVolume(140);
    EXPECT_EQ(GameSettings::MusicVolume(), 100);
    GameSettings::setEffectsVolume(-5);
    EXPECT_EQ(GameSettings::EffectsVolume(), 0);
    GameSettings::setLanguage("German");
    GameSettings::setLanguage("Klingon");
    EXPECT_EQ(GameSettings::Language(), "German");
    GameSettings::setWindowSize("12x7");
    EXPECT_EQ(GameSettings::WindowSize(), "1280x720");
}

// The stored values reach what they steer when the settings object starts, as after a restart.
TEST_F(GameSettingsTest, StoredValuesAreAppliedAtStart) {
    // Everything is stored before the component exists, since adding it is what applies the
    // values.
    Prefs::setInt("MusicVolume", 40);
    Prefs::setInt("EffectsVolume", 60);
    Prefs::setInt("ShowFps", 1);
    Prefs::setInt("ColourBlind", 1);
    Prefs::setInt("Fullscreen", 1);
    Prefs::setString("WindowSize", "1600x900");
    GameObject::create("GameSettings").addComponent<GameSettings>();
    // Volumes are stored as percentages and applied as factors: 40 becomes 0.4.
    EXPECT_FLOAT_EQ(AudioMix::gain(AudioChannel::Music), 0.4f);
    EXPECT_FLOAT_EQ(AudioMix::gain(AudioChannel::Effects), 0.6f);
    EXPECT_TRUE(FrameStats::shown());
    EXPECT_TRUE(GamePalette::colourBlind());
    EXPECT_EQ(SpriteLibrary::resolve("btn_xanh"), "btn_xanh_cb");
    EXPECT_TRUE(DisplayMode::fullscreen());
    EXPECT_EQ(DisplayMode::width(), 1600);
    EXPECT_EQ(DisplayMode::height(), 900);

    // A setter also acts at once, without a new start.
    GameSettings::setColourBlind(false);
    EXPECT_EQ(SpriteLibrary::resolve("btn_xanh"), "btn_xanh");
}

TEST_F(GameSettingsTest, F3FlipsTheFrameRateDisplayAndRemembersIt) {
    GameObject::create("GameSettings").addComponent<GameSettings>();
    Input::reset();
    // An injected key is seen after beginFrame, and the component reacts to it in engine.frame.
    Input::injectKey(Key::F3, true);
    Input::beginFrame();
    engine.frame(0.02f);
    EXPECT_TRUE(FrameStats::shown());
    EXPECT_EQ(Prefs::getInt("ShowFps"), 1);
    // The release needs a beginFrame of its own; otherwise the key would look held and the second
    // press would not count as new.
    Input::injectKey(Key::F3, false);
    Input::beginFrame();
    Input::injectKey(Key::F3, true);
    Input::beginFrame();
    engine.frame(0.02f);
    EXPECT_FALSE(FrameStats::shown());
    // Leaves no key held down for the next test.
    Input::reset();
}

// The stored choice wins over the device's language, and "" gives the device's back.
TEST_F(GameSettingsTest, ChosenLanguageOverridesTheDevice) {
    // Device language and stored choice differ and are both set before the flow starts, so the
    // result shows which one wins.
    Locale::setOverride("Spanish");
    Prefs::setString("Language", "German");
    GameFlowData& flow = makeFlow();
    EXPECT_EQ(flow.selectedLanguage(), "German");
    EXPECT_EQ(flow.text("settings"), "Einstellungen");
    int raised = 0;
    flow.OnLanguageChanged.add(this, [&] { ++raised; });
    flow.setLanguage("");
    EXPECT_EQ(flow.selectedLanguage(), "Spanish");
    EXPECT_EQ(raised, 1);
    // The callback refers to a local counter, so it must be gone before the test returns.
    flow.OnLanguageChanged.remove(this);
}

} // namespace
