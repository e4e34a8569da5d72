#pragma once

#include <optional>
#include <string_view>

namespace sd {

// The keyboard keys the game and its tools read, and the gamepad buttons (Pad...), which Gamepads feeds in as
// keys so that every screen reads them the same way. Left and right Shift (and Ctrl) count as one key; so do
// the same button on two gamepads.
// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Escape, Enter, Backspace, Left, Right, Up, Down, Delete, Tab, Shift, Ctrl, F3,
    PadA, PadB, PadX, PadY, PadBack, PadStart, PadLeftShoulder, PadRightShoulder,
    PadUp, PadDown, PadLeft, PadRight,
    Count
};
// clang-format on

// "A", "7", "Space", "Escape", "Enter", "Backspace", "Left", "Delete", "Shift", "Ctrl", ...
std::string_view keyName(Key key);
// The key of a name as keyName writes it, ignoring case; nothing for an unknown name.
std::optional<Key> keyFromName(std::string_view name);

} // namespace sd
