#pragma once

#include <string>
#include <vector>

union SDL_Event;

namespace sd {

// Gamepads through SDL's game-controller API (the standard Xbox-style layout, whatever the device). Their
// buttons enter Input's queue as keys (Key::PadA, Key::PadB, ...), so game code reads a gamepad the way it
// reads the keyboard and scripts can press them by name.
//
// Hot-plug: a pad is opened when SDL reports it (also for pads connected before start) and closed when it
// goes; the buttons it held are released then, so nothing stays held by a pad that is gone. The left stick
// counts as the d-pad: a direction is pressed past half-way and released once the stick is back inside a
// quarter.
class Gamepads {
public:
    // Starts SDL's game-controller subsystem; false (with a log line) when it cannot start.
    static bool start();
    // Closes every pad and stops the subsystem.
    static void stop();
    // Input::processSdlEvent hands controller events here.
    static void handleEvent(const SDL_Event& event);

    // The names of the open pads, in the order they came.
    static std::vector<std::string> connected();
};

} // namespace sd
