#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Ease.h"

namespace sd {

enum class TweenStyle { Once, Loop, PingPong };
SD_ENUM_NAMES(TweenStyle, Once, Loop, PingPong)

// The base of the tweens: moves a value of its own object from `from` to `to` over `duration` seconds
// after `delay`, shaped by `curve`. An enabled tween plays; a Once tween that reaches its end disables
// itself and raises onFinished once. So a tween authored enabled plays when its object appears.
// Menus animate while the game is paused, so tweens run on real time unless ignoreTimeScale is off.
class UITweener : public Component {
public:
    float duration = 1; ///< Seconds; 0 jumps to the end.
    float delay = 0;    ///< Seconds before it moves, counted from enabling or resetToBeginning.
    Ease curve = Ease::Linear;
    TweenStyle style = TweenStyle::Once;
    bool ignoreTimeScale = true;

    Event<> onFinished;

    // Plays towards `to` (or towards `from`) from where it is now.
    void playForward() { play(1); }
    void playReverse() { play(-1); }
    // Back to the start of the current direction (`from` when forward), applied at once; the delay restarts.
    void resetToBeginning();
    // Progress 0..1 from `from` to `to`, before the curve.
    float factor() const { return factor_; }
    bool isPlayingForward() const { return direction_ > 0; }

    void onEnable() override { delayLeft_ = delay; }
    void update() override;

    static void reflect(Fields<UITweener>& f);

protected:
    // Sets the value for an eased progress (0 at `from`, 1 at `to`; BackOut passes beyond 1).
    virtual void apply(float eased) = 0;

private:
    void play(int direction);

    float factor_ = 0;
    int direction_ = 1;
    float delayLeft_ = 0;
};

} // namespace sd
