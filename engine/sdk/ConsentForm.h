#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <array>
#include <functional>
#include <string>

namespace sd {

class Canvas2D;

// The captions of the consent form, in the player's language.
struct ConsentFormTexts {
    std::string title = "Your privacy";
    std::string body = "We and our partners use data from your device to show ads, measure them and improve "
                       "the game. You can change your choices at any time from the menu.";
    std::string accept = "Consent";
    std::string manage = "Manage options";
    std::string confirm = "Confirm choices";
    std::array<std::string, 3> purposes{"Personalised ads", "Ad measurement", "Game analytics"};
};

// The consent SDK's form in front of the game: a card with the explanation and two answers, "Consent" (every
// purpose) or "Manage options", which turns the card into one switch per purpose and "Confirm choices". The
// game's input is blocked while it shows; the game keeps running behind it. One lives in the process-wide
// scene, made on first use; it paints as a renderer overlay when a renderer exists.
class ConsentForm : public Component {
public:
    static constexpr Rect card{410, 170, 1100, 740};
    static constexpr Rect acceptButton{1010, 760, 440, 110}; ///< Main view: consent to all.
    static constexpr Rect manageButton{470, 760, 440, 110};  ///< Main view: to the switches.
    static constexpr Rect confirmButton{740, 760, 440, 110}; ///< Options view.
    static constexpr float switchTop = 390, switchRowHeight = 120;
    static constexpr Rect switchAt(int purpose) {
        return {1250, switchTop + float(purpose) * switchRowHeight, 170, 80};
    }

    // The allowed purposes when the form is dismissed.
    using Answer = std::function<void(std::array<bool, 3> allowed)>;

    static ConsentForm& instance();
    // The one that exists, without making one; null during teardown.
    static ConsentForm* existing();

    // `startWithOptions` opens at the switches (the privacy-options form). A form already showing is
    // replaced.
    void present(ConsentFormTexts texts, std::array<bool, 3> allowed, bool startWithOptions, Answer answer);
    bool isShowing() const { return showing_; }
    bool showsOptions() const { return options_; }
    // What a tap at the canvas point does.
    void press(Vector2 point);

    void awake() override;
    void update() override;
    void onDestroy() override;
    void paint(Canvas2D& canvas) const;

private:
    void paintButton(Canvas2D& canvas, Rect rect, const std::string& text, bool primary) const;
    void finish();

    bool showing_ = false;
    bool options_ = false;
    ConsentFormTexts texts_;
    std::array<bool, 3> allowed_{};
    Answer answer_;
};

} // namespace sd
