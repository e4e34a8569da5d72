/*
 * Stores the player's settings as preferences and passes them on to the audio mix, the display,
 * the frame statistics and the palette. Getters check the stored value on each call and fall back
 * to a default when it is absent or odd. Setters write the preference first and apply it
 * afterwards where something has to change at once, because the apply functions read the values
 * back through the getters. The component itself only applies everything at startup, registers a
 * state dump and watches a key.
 */
#include "game/progress/GameSettings.h"

#include "engine/audio/AudioMix.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/render/DisplayMode.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/StateDump.h"
#include "engine/time/FrameStats.h"
#include "game/core/GamePalette.h"

#include <algorithm>
#include <charconv>

namespace sd {

SD_COMPONENT(GameSettings);

Ref<GameSettings> GameSettings::mInstance;

namespace {

constexpr const char* defaultWindowSize = "1280x720";

int storedPercent(const char* key, int fallback) {
    // A setting that was never stored takes the fallback silently; only a stored but unusable one
    // is logged.
    if (!Prefs::hasKey(key)) return fallback;
    // Lies outside 0 to 100, so if getInt hands back this default the value is reported as bad
    // instead of passing for a real percentage.
    constexpr int odd = -1;
    int value = Prefs::getInt(key, odd);
    if (value >= 0 && value <= 100) return value;
    Log::warn("settings: stored {} is not a percentage; using {}", key, fallback);
    return fallback;
}

bool storedSwitch(const char* key, bool fallback) {
    if (!Prefs::hasKey(key)) return fallback;
    constexpr int odd = -1;
    int value = Prefs::getInt(key, odd);
    // Other numbers are not taken as "on": a stored 2 is logged and replaced by the fallback.
    if (value == 0 || value == 1) return value == 1;
    Log::warn("settings: stored {} is not 0 or 1; using {}", key, fallback ? 1 : 0);
    return fallback;
}

// One of `allowed`, or `fallback` (with a log line) for anything else.
std::string storedChoice(const char* key, const std::vector<std::string>& allowed,
                         const std::string& fallback) {
    if (!Prefs::hasKey(key)) return fallback;
    // This default is none of the choices, so a read that ends in it is logged like any other bad
    // value.
    std::string value = Prefs::getString(key, "\x01");
    // The fallback is accepted even when the list lacks it, as with Language(), whose value for
    // the device's language is not in languages().
    if (value == fallback || std::find(allowed.begin(), allowed.end(), value) != allowed.end()) return value;
    Log::warn("settings: stored {} is not one of the choices; using \"{}\"", key, fallback);
    return fallback;
}

// Splits at the 'x': "1280x720" gives 1280 and 720. A part that cannot be parsed stays 0, and
// without an 'x' both do.
std::pair<int, int> windowSizeOf(const std::string& size) {
    int w = 0, h = 0;
    auto x = size.find('x');
    if (x != std::string::npos) {
        std::from_chars(size.data(), size.data() + x, w);
        std::from_chars(size.data() + x + 1, size.data() + size.size(), h);
    }
    return {w, h};
}

} // namespace

const std::vector<std::string>& GameSettings::languages() {
    // These names must match the ones GameFlowData::selectLanguage compares with. A name added
    // only here would be accepted and stored, yet select the English pack.
    static const std::vector<std::string> names{"English", "German", "Italian", "Russian", "Spanish"};
    return names;
}

const std::vector<std::string>& GameSettings::windowSizes() {
    // A new entry needs the same width, 'x', height form, since windowSizeOf takes the numbers
    // from the text.
    static const std::vector<std::string> sizes{"1280x720", "1600x900", "1920x1080", "2560x1440"};
    return sizes;
}

int GameSettings::MusicVolume() { return storedPercent("MusicVolume", defaultMusicVolume); }
int GameSettings::EffectsVolume() { return storedPercent("EffectsVolume", defaultEffectsVolume); }

void GameSettings::setMusicVolume(int value) {
    // Clamping keeps the stored value within what storedPercent accepts: 130 is saved as 100 and
    // -5 as 0.
    Prefs::setInt("MusicVolume", std::clamp(value, 0, 100));
    applyVolumes();
}

void GameSettings::setEffectsVolume(int value) {
    Prefs::setInt("EffectsVolume", std::clamp(value, 0, 100));
    applyVolumes();
}

std::string GameSettings::Language() { return storedChoice("Language", languages(), ""); }

// Only stores the choice; the texts on screen change through GameFlowData::setLanguage, which
// calls this.
void GameSettings::setLanguage(std::string_view name) {
    std::string value(name);
    if (!value.empty() && std::find(languages().begin(), languages().end(), value) == languages().end()) {
        Log::warn("settings: no language pack '{}'", value);
        return;
    }
    Prefs::setString("Language", value);
}

bool GameSettings::ScreenShake() { return storedSwitch("ScreenShake", true); }
void GameSettings::setScreenShake(bool on) { Prefs::setInt("ScreenShake", on ? 1 : 0); }

bool GameSettings::Fullscreen() { return storedSwitch("Fullscreen", false); }
void GameSettings::setFullscreen(bool on) {
    // applyDisplay reads this preference back, so storing has to come first.
    Prefs::setInt("Fullscreen", on ? 1 : 0);
    applyDisplay();
}

std::string GameSettings::WindowSize() {
    return storedChoice("WindowSize", windowSizes(), defaultWindowSize);
}
void GameSettings::setWindowSize(std::string_view size) {
    std::string value(size);
    if (std::find(windowSizes().begin(), windowSizes().end(), value) == windowSizes().end()) {
        Log::warn("settings: window size '{}' is not offered", value);
        return;
    }
    Prefs::setString("WindowSize", value);
    applyDisplay();
}

bool GameSettings::ShowFps() { return storedSwitch("ShowFps", false); }
void GameSettings::setShowFps(bool on) {
    Prefs::setInt("ShowFps", on ? 1 : 0);
    FrameStats::setShown(on);
}

bool GameSettings::ColourBlind() { return storedSwitch("ColourBlind", false); }
void GameSettings::setColourBlind(bool on) {
    Prefs::setInt("ColourBlind", on ? 1 : 0);
    GamePalette::useColourBlind(on);
}

void GameSettings::applyVolumes() {
    // Turns a percentage into a level from 0 to 1, for example 70 into 0.7.
    AudioMix::setLevel(AudioChannel::Music, float(MusicVolume()) / 100.f);
    AudioMix::setLevel(AudioChannel::Effects, float(EffectsVolume()) / 100.f);
}

void GameSettings::applyDisplay() {
    auto [w, h] = windowSizeOf(WindowSize());
    // Mode and size go out together, so changing either one sends the stored value of the other
    // again.
    DisplayMode::set(Fullscreen(), w, h);
}

// Language and screen shake are absent here because they are not pushed anywhere; GameFlowData
// reads the language when it loads its packs.
void GameSettings::applyAll() {
    applyVolumes();
    applyDisplay();
    FrameStats::setShown(ShowFps());
    GamePalette::useColourBlind(ColourBlind());
}

void GameSettings::awake() {
    // A further GameSettings object stops here and neither applies the settings again nor
    // registers a second dump.
    if (!claimSingleton(mInstance, *this, true)) return;
    applyAll();
    StateDump::add("settings", [] {
        return Json{{"musicVolume", MusicVolume()},
                    {"effectsVolume", EffectsVolume()},
                    {"language", Language()},
                    {"screenShake", ScreenShake()},
                    {"fullscreen", Fullscreen()},
                    {"windowSize", WindowSize()},
                    {"showFps", ShowFps()},
                    {"colourBlind", ColourBlind()},
                    {"musicGain", AudioMix::gain(AudioChannel::Music)},
                    {"effectsGain", AudioMix::gain(AudioChannel::Effects)}};
    });
}

void GameSettings::onDestroy() {
    // The dump is removed by its key alone, so without this check a surplus object would take away
    // the dump of the live one.
    if (mInstance.get() == this) StateDump::remove("settings");
}

void GameSettings::update() {
    // Going through the setter stores the new choice as well as showing it.
    if (Input::getKeyDown(Key::F3)) setShowFps(!ShowFps());
}

} // namespace sd
