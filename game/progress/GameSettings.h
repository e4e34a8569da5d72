#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string>
#include <string_view>
#include <vector>

namespace sd {

// The player's settings beyond the sound and slow-motion switches (which stay with PlayerPersistentData):
// music and effects volume, a language chosen over the device's, screen shake, full screen and window size,
// the frame-rate display and the colour-blind-safe palette. Like the player's data, every value lives in the
// preference store under its own key and is read there on each access.
//
// | key             | stored as | default    | meaning                                                |
// |-----------------|-----------|------------|--------------------------------------------------------|
// | "MusicVolume"   | int       | 70         | music level, percent 0..100                            |
// | "EffectsVolume" | int       | 100        | sound-effects level, percent 0..100                    |
// | "Language"      | string    | ""         | a language pack's name ("German"); "" = the device's   |
// | "ScreenShake"   | int 1/0   | 1          | the camera shakes on blasts                            |
// | "Fullscreen"    | int 1/0   | 0          | desktop: full screen                                   |
// | "WindowSize"    | string    | "1280x720" | desktop: one of windowSizes()                          |
// | "ShowFps"       | int 1/0   | 0          | the frame-rate display (F3 flips it)                   |
// | "ColourBlind"   | int 1/0   | 0          | the colour-blind-safe palette                          |
//
// A damaged value (another type, out of range, an unknown name) reads as the default, with a log line, and
// is left in the store until the player changes that setting.
//
// The one object of the process applies every setting when it is created (volumes to the audio mix, the
// palette, the display mode, the frame-rate display) and reads F3; the setters apply their value at once.
class GameSettings : public Component {
public:
    static Ref<GameSettings> mInstance;

    static constexpr int defaultMusicVolume = 70;
    static constexpr int defaultEffectsVolume = 100;

    static int MusicVolume();
    static void setMusicVolume(int percent);
    static int EffectsVolume();
    static void setEffectsVolume(int percent);
    // The stored language's name, or "" for the device's.
    static std::string Language();
    static void setLanguage(std::string_view name);
    static bool ScreenShake();
    static void setScreenShake(bool on);
    static bool Fullscreen();
    static void setFullscreen(bool on);
    static std::string WindowSize();
    static void setWindowSize(std::string_view size);
    static bool ShowFps();
    static void setShowFps(bool on);
    static bool ColourBlind();
    static void setColourBlind(bool on);

    // The five languages packs exist for, in the order the picker shows them.
    static const std::vector<std::string>& languages();
    // The window sizes offered, "WIDTHxHEIGHT".
    static const std::vector<std::string>& windowSizes();

    // Every stored setting to the audio mix, palette, display and frame-rate display.
    static void applyAll();

    static void reflect(Fields<GameSettings>&) {}
    void awake() override;
    void onDestroy() override;
    void update() override;

private:
    static void applyVolumes();
    static void applyDisplay();
};

} // namespace sd
