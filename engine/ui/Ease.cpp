/*
 * Clamps t, then evaluates one closed formula chosen by the curve's name, with no state between
 * calls.
 */
#include "engine/ui/Ease.h"

#include "engine/math/Vector.h"

namespace sd {

float ease(Ease curve, float t) {
    t = Mathf::clamp01(t);
    switch (curve) {
    case Ease::Linear:
        return t;
    case Ease::EaseIn:
        return t * t;
    case Ease::EaseOut:
        return t * (2 - t);
    case Ease::EaseInOut:
        // The two parabolas meet halfway: at 0.5 the second gives 1 - 2 * 0.25 = 0.5.
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::BackOut: {
        constexpr float s = 1.70158f; // about a tenth of overshoot
        float u = t - 1;
        return 1 + u * u * ((s + 1) * u + s);
    }
    case Ease::BounceOut: {
        // Four parabolic hops of falling height.
        constexpr float n = 7.5625f, d = 2.75f;
        // Since n equals d squared, neighbouring hops meet at height 1: at t = 1 / d the first
        // gives 0.25 + 0.75.
        auto hop = [&](float centre, float floor) {
            float u = t - centre / d;
            return n * u * u + floor;
        };
        if (t < 1 / d) return n * t * t;
        if (t < 2 / d) return hop(1.5f, 0.75f);
        if (t < 2.5f / d) return hop(2.25f, 0.9375f);
        return hop(2.625f, 0.984375f);
    }
    }
    return t;
}

} // namespace sd
