/*
 * Turns SDL controller events into key presses and releases in Input's queue. Device events open
 * and close entries in one shared pad list, and button and stick events look their pad up there by
 * joystick instance id. Both kinds pass through a per-pad set of held keys, so only real changes
 * are queued, and a pad that disconnects can have its keys released. Events are ignored until
 * start() has succeeded.
 */
#include "engine/input/Gamepads.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"

#include <SDL.h>
#include <algorithm>
#include <optional>
#include <set>

namespace sd {
namespace {

// Stick travel, as a fraction of full, that presses a direction and that releases it again.
constexpr float stickPress = 0.5f;
// The gap between the two thresholds stops a stick resting near one value from flickering. A
// reading of 20000 (0.61) presses, 10000 (0.31) keeps the direction as it was, and 8000 (0.24)
// releases it.
constexpr float stickRelease = 0.25f;

struct Pad {
    SDL_JoystickID id;
    SDL_GameController* controller;
    // Keys this pad has pressed and not yet released, whether by button or by stick.
    std::set<Key> held;
};

struct PadState {
    bool started = false;
    std::vector<Pad> pads;
};

PadState& pads() {
    static PadState s;
    return s;
}

// The pointer is into the vector, so it holds only until a pad is added or removed.
Pad* findPad(SDL_JoystickID id) {
    auto& open = pads().pads;
    auto it = std::find_if(open.begin(), open.end(), [id](const Pad& p) { return p.id == id; });
    return it == open.end() ? nullptr : &*it;
}

std::optional<Key> keyOf(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return Key::PadA;
    case SDL_CONTROLLER_BUTTON_B:
        return Key::PadB;
    case SDL_CONTROLLER_BUTTON_X:
        return Key::PadX;
    case SDL_CONTROLLER_BUTTON_Y:
        return Key::PadY;
    case SDL_CONTROLLER_BUTTON_BACK:
        return Key::PadBack;
    case SDL_CONTROLLER_BUTTON_START:
        return Key::PadStart;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return Key::PadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return Key::PadRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return Key::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return Key::PadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return Key::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return Key::PadRight;
    // Buttons without a Key are dropped by handleEvent.
    default:
        return std::nullopt;
    }
}

void pressKey(Pad& pad, Key key, bool down) {
    // Stick motion arrives as a stream of readings; without this check each one past the threshold
    // would queue another press.
    if (down == (pad.held.count(key) > 0)) return;
    if (down)
        pad.held.insert(key);
    else
        pad.held.erase(key);
    Input::injectKey(key, down);
}

void openPad(int deviceIndex) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A negative id means SDL no longer knows the index. A pad already in the list is not opened
    // twice, which keeps one SDL close per open.
    if (id < 0 || findPad(id)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::warn("gamepad {} could not be opened: {}", deviceIndex, SDL_GetError());
        return;
    }
    pads().pads.push_back(Pad{id, controller, {}});
    const char* name = SDL_GameControllerName(controller);
    Log::info("gamepad connected: {}", name ? name : "unnamed");
}

void closePad(SDL_JoystickID id) {
    Pad* pad = findPad(id);
    if (!pad) return;
    // Loops over a copy because pressKey erases from pad->held as it goes.
    for (Key key : std::set<Key>(pad->held))
        pressKey(*pad, key, false);
    SDL_GameControllerClose(pad->controller);
    // Ends the life of `pad`, so its keys and controller have to be dealt with above.
    std::erase_if(pads().pads, [id](const Pad& p) { return p.id == id; });
    Log::info("gamepad disconnected");
}

// One axis of the left stick as a pair of directions.
void stickAxis(Pad& pad, float value, Key negative, Key positive) {
    // Each direction sees its own signed travel: at -0.6 the negative key gets 0.6 and is pressed,
    // while the positive one gets -0.6 and is released.
    for (auto [key, travel] : {std::pair{negative, -value}, std::pair{positive, value}}) {
        if (travel >= stickPress) pressKey(pad, key, true);
        if (travel < stickRelease) pressKey(pad, key, false);
    }
}

} // namespace

bool Gamepads::start() {
    PadState& s = pads();
    // SDL counts subsystem starts, so a repeated call must not add one that stop() would leave
    // open.
    if (s.started) return true;
    // The game reads pads while its window is in the background too (tests and tools have no window).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::warn("gamepads are not available: {}", SDL_GetError());
        return false;
    }
    s.started = true;
    return true;
}

void Gamepads::stop() {
    PadState& s = pads();
    if (!s.started) return;
    // Controllers are closed while their subsystem is still running.
    for (Pad& pad : s.pads)
        SDL_GameControllerClose(pad.controller);
    s.pads.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    s.started = false;
}

void Gamepads::handleEvent(const SDL_Event& event) {
    if (!pads().started) return;
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // In an added event `which` is a device index; in the removed event below it is the
        // instance id, which is what the list is keyed by.
        openPad(event.cdevice.which);
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        closePad(event.cdevice.which);
        return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (Pad* pad = findPad(event.cbutton.which))
            if (std::optional<Key> key = keyOf(event.cbutton.button))
                pressKey(*pad, *key, event.type == SDL_CONTROLLERBUTTONDOWN);
        return;
    case SDL_CONTROLLERAXISMOTION:
        if (Pad* pad = findPad(event.caxis.which)) {
            float value = float(event.caxis.value) / 32767.f;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                stickAxis(*pad, value, Key::PadLeft, Key::PadRight);
            // SDL's Y axis grows downwards, so negative travel is up.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                stickAxis(*pad, value, Key::PadUp, Key::PadDown);
        }
        return;
    default:
        return;
    }
}

std::vector<std::string> Gamepads::connected() {
    std::vector<std::string> names;
    for (const Pad& pad : pads().pads) {
        const char* name = SDL_GameControllerName(pad.controller);
        // An unnamed pad gives an empty string, so the list keeps one entry per open pad.
        names.emplace_back(name ? name : "");
    }
    return names;
}

} // namespace sd
