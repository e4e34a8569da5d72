/*
 * Advances a factor between 0 and 1 by the frame time, in the direction set by play(), and passes
 * its eased value to apply(). The component's enabled state is its running state.
 */
#include "engine/ui/UITweener.h"

#include "engine/time/Time.h"

#include <cmath>

namespace sd {

void UITweener::reflect(Fields<UITweener>& f) {
    f.field("duration", &UITweener::duration, "seconds");
    f.field("delay", &UITweener::delay, "seconds before it moves");
    f.field("curve", &UITweener::curve,
            "0 linear, 1 ease in, 2 ease out, 3 ease in-out, 4 back out, 5 bounce out");
    f.field("style", &UITweener::style, "0 once, 1 loop, 2 ping-pong");
    f.field("ignoreTimeScale", &UITweener::ignoreTimeScale, "runs on real time");
}

void UITweener::play(int direction) {
    // The factor is kept, so reversing midway runs back from the current position.
    direction_ = direction;
    setEnabled(true);
}

void UITweener::resetToBeginning() {
    factor_ = direction_ > 0 ? 0.f : 1.f;
    delayLeft_ = delay;
    apply(ease(curve, factor_));
}

void UITweener::update() {
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // With 0.01 s of delay left, a 0.016 s frame advances the tween by 0.006 s.
        dt = -delayLeft_; // the part of the frame after the delay
        delayLeft_ = 0;
    }
    factor_ += (duration > 0 ? dt / duration : 1.f) * float(direction_);
    bool finished = false;
    switch (style) {
    case TweenStyle::Once:
        if (direction_ > 0 ? factor_ >= 1 : factor_ <= 0) {
            factor_ = Mathf::clamp01(factor_);
            finished = true;
        }
        break;
    case TweenStyle::Loop:
        // Wraps both ways: 1.25 becomes 0.25, and -0.25 becomes 0.75.
        factor_ -= std::floor(factor_);
        break;
    case TweenStyle::PingPong:
        if (factor_ > 1) {
            // Reflects the excess: 1.2 becomes 0.8, heading back.
            factor_ = 2 - factor_;
            direction_ = -1;
        } else if (factor_ < 0) {
            factor_ = -factor_;
            direction_ = 1;
        }
        factor_ = Mathf::clamp01(factor_);
        break;
    }
    apply(ease(curve, factor_));
    if (finished) {
        // Disabled before onFinished(), so a play() made from there stays in force.
        setEnabled(false);
        onFinished();
    }
}

} // namespace sd
