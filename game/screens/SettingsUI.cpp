/*
 * Runs the settings dialog. Clicks and slider moves write straight to GameSettings,
 * PlayerPersistentData or GameFlowData, and refresh() then reads the stored values back into the
 * controls, so the widgets are not the source of truth. awake() wires the controls and hides the
 * panel, start() follows language changes, and the first update() looks up the host screen. The
 * count of open panels and the frame of the last close are shared by all instances and feed
 * anyOpen(), so a panel has to be shown and hidden through open() and close().
 */
#include "game/screens/SettingsUI.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/StateDump.h"
#include "engine/time/FrameStats.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"
#include "game/progress/GameFlowData.h"
#include "game/progress/GameSettings.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/screens/MenuUIController.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace sd {

SD_COMPONENT(SettingsUI);

namespace {

constexpr const char* onSprite = "button-green";
constexpr const char* offSprite = "button-grey";
constexpr const char* chosenSprite = "button-blue";

// Shared by every SettingsUI. open() adds one; close(), or onDestroy() of a panel still open,
// takes one off. If the two sides get out of balance, anyOpen() gives the wrong answer from then
// on.
int openPanels = 0;
// The frame a panel last closed: Escape or B that closed it must not also reach the pause panel.
std::optional<int> closedOnFrame;

// Null when the button is unset, has no "Caption" child or that child has no label, so callers
// test the result.
UILabel* settingsCaptionOf(const Ref<UIButton>& button) {
    if (!button) return nullptr;
    Transform* caption = button->transform().find("Caption");
    return caption ? caption->gameObject().getComponent<UILabel>() : nullptr;
}

void setButtonSprite(const Ref<UIButton>& button, const char* sprite) {
    if (auto* s = button ? button->getComponent<UISprite>() : nullptr) s->spriteName = sprite;
}

std::string percentCaption(int percent) { return std::to_string(percent) + " %"; }

// Replaces the first "x" alone: "1280x720" becomes "1280 × 720". A text without one comes back
// unchanged.
std::string windowSizeCaption(const std::string& size) {
    std::string text = size;
    if (auto x = text.find('x'); x != std::string::npos) text.replace(x, 1, " × ");
    return text;
}

} // namespace

void SettingsUI::reflect(Fields<SettingsUI>& f) {
    f.field("hostPanel", &SettingsUI::hostPanel, "UI path of the screen whose open button this is")
        .field("panel", &SettingsUI::panel, "the settings dialog")
        .field("openButton", &SettingsUI::openButton)
        .field("closeButton", &SettingsUI::closeButton)
        .field("musicSlider", &SettingsUI::musicSlider)
        .field("effectsSlider", &SettingsUI::effectsSlider)
        .field("musicValue", &SettingsUI::musicValue, "music level in percent")
        .field("effectsValue", &SettingsUI::effectsValue, "effects level in percent")
        .field("languageButtons", &SettingsUI::languageButtons, "English, German, Italian, Russian, Spanish")
        .field("slowButton", &SettingsUI::slowButton)
        .field("shakeButton", &SettingsUI::shakeButton)
        .field("fullscreenButton", &SettingsUI::fullscreenButton)
        .field("fpsButton", &SettingsUI::fpsButton)
        .field("colourBlindButton", &SettingsUI::colourBlindButton)
        .field("windowSizeButton", &SettingsUI::windowSizeButton)
        .field("lbTitle", &SettingsUI::lbTitle, "\"settings\"")
        .field("lbMusic", &SettingsUI::lbMusic, "\"musicvolume\"")
        .field("lbEffects", &SettingsUI::lbEffects, "\"effectsvolume\"")
        .field("lbLanguage", &SettingsUI::lbLanguage, "\"language\"")
        .field("lbSlow", &SettingsUI::lbSlow, "\"slowmotion\"")
        .field("lbShake", &SettingsUI::lbShake, "\"screenshake\"")
        .field("lbFullscreen", &SettingsUI::lbFullscreen, "\"fullscreen\"")
        .field("lbWindowSize", &SettingsUI::lbWindowSize, "\"windowsize\"")
        .field("lbFps", &SettingsUI::lbFps, "\"showfps\"")
        .field("lbColourBlind", &SettingsUI::lbColourBlind, "\"colourblind\"");
}

// While closedOnFrame is empty it equals no frame number, so the second test is false until a
// panel has closed.
bool SettingsUI::anyOpen() { return openPanels > 0 || closedOnFrame == Time::frameCount(); }

void SettingsUI::awake() {
    bind();
    // Hidden directly instead of through close(): a panel left visible in the scene was never
    // counted in openPanels, so it must not be subtracted.
    if (panel) panel->setActive(false);
    // The callback holds a Ref and tests it, giving an empty Json once the component is gone.
    StateDump::add("settingsPanel", [self = Ref<SettingsUI>(*this)] { return self ? self->dump() : Json(); });
}

void SettingsUI::start() {
    data_ = GameFlowData::instance();
    if (data_) data_->OnLanguageChanged.add(this, [this] { showCaptions(); });
    // Also fills the controls, since showCaptions() ends in refresh(). Without game data it
    // returns early and the scene's own texts stay.
    showCaptions();
}

void SettingsUI::onDestroy() {
    // A panel destroyed while open never passes through close(), so its share of the count is
    // given back here.
    if (isOpen()) --openPanels;
    // The mark of a close belongs to this run of the clock: a later one (another scene's, a new engine's)
    // reaching the same frame number must not read it as its own.
    if (openPanels == 0) closedOnFrame.reset();
    StateDump::remove("settingsPanel");
    if (data_) data_->OnLanguageChanged.remove(this);
}

void SettingsUI::bind() {
    // Unset buttons are skipped, so a layout may leave out some of the controls.
    auto onClick = [this](const Ref<UIButton>& button, auto action) {
        if (button) button->onClick.add(this, action);
    };
    onClick(openButton, [this] { open(); });
    onClick(closeButton, [this] { close(); });
    onClick(slowButton, [this] {
        // The switches invert the stored value, not the one on display, so a press is right even
        // if the caption is out of date.
        if (auto player = PlayerPersistentData::instance()) player->setSlow(!player->Slow());
        refresh();
    });
    onClick(shakeButton, [this] {
        GameSettings::setScreenShake(!GameSettings::ScreenShake());
        refresh();
    });
    onClick(fullscreenButton, [this] {
        GameSettings::setFullscreen(!GameSettings::Fullscreen());
        refresh();
    });
    onClick(fpsButton, [this] {
        GameSettings::setShowFps(!GameSettings::ShowFps());
        refresh();
    });
    onClick(colourBlindButton, [this] {
        GameSettings::setColourBlind(!GameSettings::ColourBlind());
        refresh();
    });
    onClick(windowSizeButton, [this] { stepWindowSize(); });
    for (std::size_t i = 0; i < languageButtons.size(); ++i)
        onClick(languageButtons[i], [this, i] { chooseLanguage(i); });
    if (musicSlider)
        musicSlider->onValueChanged.add(this, [this](float v) {
            // The slider's 0 to 1 is stored as a whole percent: 0.456 gives 45.6, rounded to 46.
            // refresh() then moves the slider to 0.46, which rounds to 46 again, so the value
            // settles instead of drifting.
            GameSettings::setMusicVolume(int(std::lround(v * 100)));
            refresh();
        });
    if (effectsSlider)
        effectsSlider->onValueChanged.add(this, [this](float v) {
            GameSettings::setEffectsVolume(int(std::lround(v * 100)));
            refresh();
        });
}

void SettingsUI::update() {
    // The lookup happens once, in the first update. A path that is not found is logged a single
    // time and the open button then stays hidden; an empty path hides it without a warning. host_
    // is a plain pointer that is not looked up again, so the host object has to live as long as
    // this component.
    if (!hostLooked_) {
        hostLooked_ = true;
        UISystem* ui = gameObject().scene().findSystem<UISystem>();
        UIWidget* host = ui && !hostPanel.empty() ? ui->find(hostPanel) : nullptr;
        host_ = host ? &host->gameObject() : nullptr;
        if (!host_ && !hostPanel.empty())
            Log::warn("settings: no screen '{}' to put the open button on", hostPanel);
    }
    if (openButton) openButton->gameObject().setActive(!isOpen() && host_ && host_->activeInHierarchy());
    // F3 flips the frame-rate display while the panel shows it too.
    if (isOpen() && FrameStats::shown() != shownFps_) refresh();
}

// Tests the panel's own flag, not its parents': an open panel under a hidden parent still counts
// as open, which keeps this in step with openPanels.
bool SettingsUI::isOpen() const { return panel && panel->activeSelf(); }

void SettingsUI::open() {
    // A second call while open must not raise the count again, because close() lowers it just
    // once.
    if (!panel || isOpen()) return;
    panel->setActive(true);
    ++openPanels;
    refresh();
}

void SettingsUI::close() {
    if (!isOpen()) return;
    panel->setActive(false);
    // The count drops and the frame is marked in the same call, so anyOpen() stays true for the
    // rest of this frame and can turn false in the next.
    --openPanels;
    closedOnFrame = Time::frameCount();
    // The menu's own sound and slow-motion buttons show the switch the panel may have changed.
    if (auto* menu = gameObject().scene().findObjectOfType<MenuUIController>()) menu->refreshToggles();
}

void SettingsUI::chooseLanguage(std::size_t index) {
    const auto& names = GameSettings::languages();
    // Buttons beyond the known languages do nothing.
    if (index >= names.size()) return;
    if (data_) data_->setLanguage(names[index]);
    refresh();
}

void SettingsUI::stepWindowSize() {
    const auto& sizes = GameSettings::windowSizes();
    auto it = std::find(sizes.begin(), sizes.end(), GameSettings::WindowSize());
    // Steps round the list: with three sizes, index 2 leads to (2 + 1) % 3 = 0. A stored size that
    // is not in the list starts again at the first. The list must hold at least one size, since
    // sizes[next] is read without a check.
    std::size_t next = it == sizes.end() ? 0 : (std::size_t(it - sizes.begin()) + 1) % sizes.size();
    GameSettings::setWindowSize(sizes[next]);
    refresh();
}

void SettingsUI::showSwitch(const Ref<UIButton>& button, bool on) {
    setButtonSprite(button, on ? onSprite : offSprite);
    // Without game data the captions fall back to the English words.
    if (UILabel* caption = settingsCaptionOf(button))
        caption->text = data_ ? data_->text(on ? "on" : "off") : (on ? "On" : "Off");
}

// Called after each change made here, and safe to repeat: it copies the stored settings to
// whichever controls exist. Stored percents become slider positions, so 35 shows as 0.35.
void SettingsUI::refresh() {
    int music = GameSettings::MusicVolume(), effects = GameSettings::EffectsVolume();
    if (musicSlider) musicSlider->setValue(float(music) / 100.f);
    if (effectsSlider) effectsSlider->setValue(float(effects) / 100.f);
    if (musicValue) musicValue->text = percentCaption(music);
    if (effectsValue) effectsValue->text = percentCaption(effects);
    auto player = PlayerPersistentData::instance();
    // Missing player data shows slow motion as off.
    showSwitch(slowButton, player && player->Slow());
    showSwitch(shakeButton, GameSettings::ScreenShake());
    showSwitch(fullscreenButton, GameSettings::Fullscreen());
    // Remembered so that update() can notice a change made outside the panel.
    shownFps_ = GameSettings::ShowFps();
    showSwitch(fpsButton, shownFps_);
    showSwitch(colourBlindButton, GameSettings::ColourBlind());
    if (UILabel* caption = settingsCaptionOf(windowSizeButton))
        caption->text = windowSizeCaption(GameSettings::WindowSize());
    std::string chosen = data_ ? data_->selectedLanguage() : "";
    const auto& names = GameSettings::languages();
    for (std::size_t i = 0; i < languageButtons.size() && i < names.size(); ++i) {
        setButtonSprite(languageButtons[i], names[i] == chosen ? chosenSprite : offSprite);
        // setButtonSprite() accepts an unset button, but the lookup of the "Check" child would
        // dereference it.
        if (!languageButtons[i]) continue;
        if (Transform* check = languageButtons[i]->transform().find("Check"))
            check->gameObject().setActive(names[i] == chosen);
    }
}

void SettingsUI::showCaptions() {
    if (!data_) return;
    auto put = [this](const Ref<UILabel>& label, const char* key) {
        if (label) label->text = data_->text(key);
    };
    put(lbTitle, "settings");
    put(lbMusic, "musicvolume");
    put(lbEffects, "effectsvolume");
    put(lbLanguage, "language");
    put(lbSlow, "slowmotion");
    put(lbShake, "screenshake");
    put(lbFullscreen, "fullscreen");
    put(lbWindowSize, "windowsize");
    put(lbFps, "showfps");
    put(lbColourBlind, "colourblind");
    // Each language is named in its own language, whichever is selected.
    const Json* packs[] = {&data_->langEN, &data_->langGER, &data_->langITA, &data_->langRUS,
                           &data_->langSPN};
    // Button i, pack i and languages()[i] must mean the same language, so a new language has to
    // take the same place in all three. The fallback below reads languages()[i] unchecked and
    // needs a name for each button handled here.
    for (std::size_t i = 0; i < languageButtons.size() && i < std::size(packs); ++i)
        if (UILabel* caption = settingsCaptionOf(languageButtons[i])) {
            // find() by key is used just on a JSON object. Any other value goes to end(), and like
            // a missing or non-string name it ends in the name from GameSettings.
            auto it = packs[i]->is_object() ? packs[i]->find("languagename") : packs[i]->end();
            caption->text = it != packs[i]->end() && it->is_string() ? it->get<std::string>()
                                                                     : GameSettings::languages()[i];
        }
    // The "on" and "off" words come from the language pack too, so the switches have to be redrawn
    // after a change of language.
    refresh();
}

// Reports the texts on the labels instead of the stored settings, so a stale caption shows up in
// the dump. A missing label gives an empty string.
Json SettingsUI::dump() const {
    auto text = [](const UILabel* label) { return label ? label->text : std::string(); };
    return Json{{"open", isOpen()},
                {"title", text(lbTitle.get())},
                {"music", text(musicValue.get())},
                {"effects", text(effectsValue.get())},
                {"slow", text(settingsCaptionOf(slowButton))},
                {"shake", text(settingsCaptionOf(shakeButton))},
                {"fullscreen", text(settingsCaptionOf(fullscreenButton))},
                {"fps", text(settingsCaptionOf(fpsButton))},
                {"colourBlind", text(settingsCaptionOf(colourBlindButton))},
                {"windowSize", text(settingsCaptionOf(windowSizeButton))}};
}

} // namespace sd
