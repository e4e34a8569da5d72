#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string>
#include <vector>

namespace sd {

class GameFlowData;
class UIButton;
class UILabel;
class UISlider;
class UISprite;

// The settings panel, opened from the main menu and from the pause panel: music and sound-effects volume,
// the language (over the device's), slow motion (the menu's switch), screen shake, full screen and window
// size, the frame-rate display and the colour-blind-safe palette. Every change is stored and applied at once
// (GameSettings, PlayerPersistentData); the captions come from the selected language pack and follow a new
// choice of language at once.
//
// The open button shows only while `hostPanel` (a UI path such as "MenuUI/MenuPanel") is shown, so the
// panel and its button live in their own scene object beside the screen they belong to.
class SettingsUI : public Component {
public:
    /// UI path of the screen the open button belongs to; the button shows while that object is active.
    std::string hostPanel;
    Ref<GameObject> panel;
    Ref<UIButton> openButton, closeButton;
    Ref<UISlider> musicSlider, effectsSlider;
    Ref<UILabel> musicValue, effectsValue;
    /// One per language pack, in GameSettings::languages() order.
    std::vector<Ref<UIButton>> languageButtons;
    /// Switches: each button's sprite and its "Caption" child show on or off.
    Ref<UIButton> slowButton, shakeButton, fullscreenButton, fpsButton, colourBlindButton;
    /// Steps through GameSettings::windowSizes(); its "Caption" child shows the size.
    Ref<UIButton> windowSizeButton;
    /// Fixed captions, each filled from the language pack key in reflect's note.
    Ref<UILabel> lbTitle, lbMusic, lbEffects, lbLanguage, lbSlow, lbShake, lbFullscreen, lbWindowSize, lbFps,
        lbColourBlind;

    static void reflect(Fields<SettingsUI>& f);

    // True while any settings panel is shown, and in the frame one closed (the pause panel leaves Escape and
    // B to it then).
    static bool anyOpen();

    void open();
    void close();
    bool isOpen() const;

    // The `settingsPanel` state-dump key: whether it is open and what each control shows.
    Json dump() const;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void bind();
    void refresh();
    void showCaptions();
    void showSwitch(const Ref<UIButton>& button, bool on);
    void chooseLanguage(std::size_t index);
    void stepWindowSize();

    Ref<GameFlowData> data_;
    GameObject* host_ = nullptr;
    bool hostLooked_ = false;
    bool shownFps_ = false; // what the frame-rate switch shows
};

} // namespace sd
