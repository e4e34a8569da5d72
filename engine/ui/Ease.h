#pragma once

#include "engine/scene/EnumNames.h"

namespace sd {

// Named easing curves: each maps 0 to 0 and 1 to 1.
enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, BackOut, BounceOut };
SD_ENUM_NAMES(Ease, Linear, EaseIn, EaseOut, EaseInOut, BackOut, BounceOut)

// The curve's value at t in [0, 1] (t is clamped). BackOut overshoots past 1 before settling.
float ease(Ease curve, float t);

} // namespace sd
