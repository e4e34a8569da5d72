#pragma once

namespace sd {

// One frame at the game's 60 frames per second, the step tests advance the engine by.
inline constexpr float frame = 1.f / 60;

} // namespace sd
