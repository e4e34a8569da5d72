/*
 * Collects input events in a queue and turns them into a per-frame picture that the game polls.
 * processSdlEvent and the inject functions only append; beginFrame clears the last frame's edges
 * and then applies the queue to one shared State, which the getters read. A finger, mouse button
 * or key makes at most one press or release step per frame, and what comes too early stays queued
 * for the next one. So even a press and release that arrive together are each seen for a frame.
 * Blocking hides most of the state from the getters without stopping its upkeep.
 */
#include "engine/input/Input.h"

#include "engine/input/Gamepads.h"
#include "engine/platform/Log.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>
#include <variant>
#include <vector>

namespace sd {
namespace {

constexpr int mouseButtonCount = 3;
// Stands in for the window size when a finger event's window cannot be found.
constexpr Vector2 canvasSize{1920, 1080};

struct TouchEvent {
    TouchPhase phase;
    Vector2 position;
    int fingerId;
};
struct MouseButtonEvent {
    int button;
    bool down;
    Vector2 position;
};
struct MouseMoveEvent {
    Vector2 position;
};
struct ScrollEvent {
    Vector2 delta;
};
struct KeyEvent {
    Key key;
    bool down;
};
struct TextEvent {
    std::string utf8;
};
struct DropEvent {
    std::string path;
};
using QueuedEvent =
    std::variant<TouchEvent, MouseButtonEvent, MouseMoveEvent, ScrollEvent, KeyEvent, TextEvent, DropEvent>;

// A finger, a mouse button or a key: each changes at most once per frame.
enum class ChannelKind { Finger, MouseButton, Key };
using Channel = std::pair<ChannelKind, int>;

// `held` lasts from press to release; `down` and `up` are true only in the frame of the change.
struct Buttons {
    std::array<bool, std::size_t(Key::Count)> held{}, down{}, up{};
};

struct State {
    // Events not applied yet, oldest first, including those put off by earlier frames.
    std::vector<QueuedEvent> queue;
    std::vector<Touch> touches;
    // Pointers the UI has claimed: finger ids and mousePointerId share this set.
    std::set<int> consumed;
    // Fingers SDL reports as down, with the small ids the rest of the code sees. An entry goes
    // when the lift is queued, which can be before the touch itself ends.
    std::map<SDL_FingerID, int> sdlFingers;

    Vector2 mousePosition;
    std::array<bool, mouseButtonCount> mouseHeld{}, mouseDown{}, mouseUp{};
    Vector2 scroll;
    Buttons keys;
    std::string text;
    std::vector<std::string> dropped;
    bool blocked = false;
};

State& state() {
    static State s;
    return s;
}

// The pointer is into the vector, so adding or removing a touch invalidates it.
Touch* findTouch(int fingerId) {
    auto& touches = state().touches;
    auto it =
        std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches.end() ? nullptr : &*it;
}

bool isEndPhase(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

// Applies one event; false when it must wait for the next frame.
bool applyTouch(const TouchEvent& e) {
    State& s = state();
    Touch* touch = findTouch(e.fingerId);
    switch (e.phase) {
    case TouchPhase::Began:
        if (touch && isEndPhase(touch->phase)) return false; // the finger's last touch ends this frame
        if (touch) {
            Log::warn("Input: finger {} began while already down; read as a move", e.fingerId);
            // Deltas add up over the frame: moves from x 0 to 3 and then to 10 report 10 in all.
            touch->deltaPosition += e.position - touch->position;
            touch->position = e.position;
            // A touch that began this frame keeps saying Began even if it has moved, or the game
            // would never see the start.
            if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
            return true;
        }
        s.touches.push_back(Touch{e.fingerId, TouchPhase::Began, e.position, {}});
        return true;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        // Returning true drops the event. False would queue it again for a touch that may never
        // come.
        if (!touch) {
            Log::warn("Input: finger {} moved without having begun; ignored", e.fingerId);
            return true;
        }
        if (isEndPhase(touch->phase)) return false;
        // A report without movement leaves the phase alone, so a resting finger stays Stationary.
        if (e.position == touch->position) return true;
        touch->deltaPosition += e.position - touch->position;
        touch->position = e.position;
        if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
        return true;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (!touch) {
            Log::warn("Input: finger {} ended without having begun; ignored", e.fingerId);
            return true;
        }
        // A touch must be seen as Began for a frame before it can end. With down and up in one
        // batch, the first frame shows Began, the second Ended, and the third no longer lists the
        // touch.
        if (touch->phase == TouchPhase::Began || isEndPhase(touch->phase)) return false;
        touch->deltaPosition += e.position - touch->position;
        touch->position = e.position;
        touch->phase = e.phase;
        return true;
    }
    return true;
}

bool applyMouseButton(const MouseButtonEvent& e) {
    State& s = state();
    // Checked before any indexing; true discards the event instead of keeping it queued forever.
    if (e.button < 0 || e.button >= mouseButtonCount) {
        Log::warn("Input: mouse button {} is not tracked; ignored", e.button);
        return true;
    }
    auto b = std::size_t(e.button);
    // One edge per frame: a release that follows its press in the same batch waits, so both
    // getMouseButtonDown and getMouseButtonUp get a frame of their own.
    if (s.mouseDown[b] || s.mouseUp[b]) return false;
    // The event carries its own position, so a click needs no move event before it.
    s.mousePosition = e.position;
    if (e.down == s.mouseHeld[b]) return true; // a repeat of the current state
    s.mouseHeld[b] = e.down;
    (e.down ? s.mouseDown : s.mouseUp)[b] = true;
    return true;
}

bool applyKey(const KeyEvent& e) {
    Buttons& k = state().keys;
    auto i = std::size_t(e.key);
    if (i >= k.held.size()) return true;
    if (k.down[i] || k.up[i]) return false;
    // A repeat of the current state makes no new edge.
    if (e.down == k.held[i]) return true;
    k.held[i] = e.down;
    (e.down ? k.down : k.up)[i] = true;
    return true;
}

// The kind is part of the channel because the numbers overlap: finger 1, mouse button 1 and the
// key with value 1 must not hold each other up. Moves, scrolls, text and drops have no channel and
// never wait.
std::optional<Channel> channelOf(const QueuedEvent& e) {
    if (auto* t = std::get_if<TouchEvent>(&e)) return Channel{ChannelKind::Finger, t->fingerId};
    if (auto* m = std::get_if<MouseButtonEvent>(&e)) return Channel{ChannelKind::MouseButton, m->button};
    if (auto* k = std::get_if<KeyEvent>(&e)) return Channel{ChannelKind::Key, int(k->key)};
    return std::nullopt;
}

// True means the event is finished with, whether used or ignored; false means beginFrame must keep
// it. Only touches, mouse buttons and keys can return false. Scroll, text and dropped paths
// accumulate over the frame, while the last mouse move wins.
bool apply(const QueuedEvent& e) {
    State& s = state();
    if (auto* t = std::get_if<TouchEvent>(&e)) return applyTouch(*t);
    if (auto* m = std::get_if<MouseButtonEvent>(&e)) return applyMouseButton(*m);
    if (auto* k = std::get_if<KeyEvent>(&e)) return applyKey(*k);
    if (auto* mv = std::get_if<MouseMoveEvent>(&e)) s.mousePosition = mv->position;
    if (auto* sc = std::get_if<ScrollEvent>(&e)) s.scroll += sc->delta;
    if (auto* tx = std::get_if<TextEvent>(&e)) s.text += tx->utf8;
    if (auto* d = std::get_if<DropEvent>(&e)) s.dropped.push_back(d->path);
    return true;
}

std::optional<Key> keyFromSdl(SDL_Keycode code) {
    // Relies on Key listing the letters, and below the digits, in unbroken order: SDLK_c is 2 past
    // SDLK_a, so it becomes the key 2 past Key::A.
    if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::Num0) + (code - SDLK_0));
    switch (code) {
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return Key::Ctrl;
    case SDLK_F3:
        return Key::F3;
    default:
        return std::nullopt;
    }
}

// SDL numbers buttons 1 left, 2 middle, 3 right.
int mouseButtonFromSdl(Uint8 button) {
    // Numbering here is 0 left, 1 right, 2 middle; -1 makes processSdlEvent skip any further
    // buttons.
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// SDL gives finger positions as fractions of the window, while windowToCanvas takes pixels. In a
// 1280 by 720 window, (0.5, 0.25) becomes (640, 180).
Vector2 fingerWindowPixels(const SDL_TouchFingerEvent& e) {
    Vector2 size = canvasSize;
    if (SDL_Window* window = SDL_GetWindowFromID(e.windowID)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) size = {float(w), float(h)};
    }
    return {e.x * size.x, e.y * size.y};
}

// A small id for an SDL finger: the lowest one no finger down uses.
int fingerIdFor(SDL_FingerID sdlFinger) {
    State& s = state();
    if (auto it = s.sdlFingers.find(sdlFinger); it != s.sdlFingers.end()) return it->second;
    std::set<int> used;
    for (auto& [finger, id] : s.sdlFingers)
        used.insert(id);
    // A lifted finger leaves sdlFingers at once, but its touch may still be listed. If finger 0
    // has just lifted and 1 is down, a new finger gets 2; once touch 0 is gone, the next gets 0.
    for (const Touch& t : s.touches)
        used.insert(t.fingerId);
    int id = 0;
    while (used.count(id))
        ++id;
    s.sdlFingers[sdlFinger] = id;
    return id;
}

} // namespace

int Input::touchCount() { return state().blocked ? 0 : int(state().touches.size()); }

Touch Input::getTouch(int index) {
    const auto& touches = state().touches;
    // Blocked and out-of-range requests both get a default Touch, not an error.
    if (state().blocked) return Touch{};
    if (index < 0 || index >= int(touches.size())) return Touch{};
    return touches[std::size_t(index)];
}

bool Input::getMouseButtonDown(int button) {
    return !state().blocked && button >= 0 && button < mouseButtonCount &&
           state().mouseDown[std::size_t(button)];
}

bool Input::getMouseButton(int button) {
    return !state().blocked && button >= 0 && button < mouseButtonCount &&
           state().mouseHeld[std::size_t(button)];
}

bool Input::getMouseButtonUp(int button) {
    return !state().blocked && button >= 0 && button < mouseButtonCount &&
           state().mouseUp[std::size_t(button)];
}

// Unlike the other mouse getters, this one still answers while input is blocked.
Vector2 Input::mousePosition() { return state().mousePosition; }

Vector2 Input::mouseScrollDelta() { return state().blocked ? Vector2{} : state().scroll; }

bool Input::getKeyDown(Key key) {
    // The unsigned cast turns a negative key into a huge number, so one comparison guards both
    // ends of the array.
    return !state().blocked && std::size_t(key) < std::size_t(Key::Count) &&
           state().keys.down[std::size_t(key)];
}

bool Input::getKey(Key key) {
    return !state().blocked && std::size_t(key) < std::size_t(Key::Count) &&
           state().keys.held[std::size_t(key)];
}

bool Input::getKeyUp(Key key) {
    return !state().blocked && std::size_t(key) < std::size_t(Key::Count) &&
           state().keys.up[std::size_t(key)];
}

const std::vector<std::string>& Input::droppedFiles() {
    // The function returns a reference, so the blocked case needs an empty list that outlives the
    // call.
    static const std::vector<std::string> none;
    return state().blocked ? none : state().dropped;
}

const std::string& Input::inputString() {
    static const std::string none;
    return state().blocked ? none : state().text;
}

// Only the getters look at this flag. Events are still applied, so a key released during the block
// is not reported as held afterwards.
void Input::setBlocked(bool blocked) { state().blocked = blocked; }

bool Input::isBlocked() { return state().blocked; }

// Reads the state directly, so presses are reported even while input is blocked. Of the mouse
// buttons only the left one counts.
std::vector<Vector2> Input::pressesThisFrame() {
    const State& s = state();
    std::vector<Vector2> presses;
    for (const Touch& t : s.touches)
        if (t.phase == TouchPhase::Began) presses.push_back(t.position);
    if (s.mouseDown[0]) presses.push_back(s.mousePosition);
    return presses;
}

bool Input::isConsumedByUI(int pointerId) { return state().consumed.count(pointerId) > 0; }

// The claim lasts through the frame of the release; beginFrame drops it at the start of the next
// one.
void Input::consumeForUI(int pointerId) { state().consumed.insert(pointerId); }

void Input::setTextInputActive(bool active) {
    // Does nothing without SDL's video subsystem, which text input belongs to.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void Input::beginFrame() {
    State& s = state();
    // What ended last frame is gone now, and so is the UI's claim on it.
    if (s.mouseUp[0]) s.consumed.erase(mousePointerId);
    // Ended touches were readable for a whole frame. They must go before the queue is applied, or
    // a new Began for the same finger would be put off again.
    std::erase_if(s.touches, [&](const Touch& t) {
        if (!isEndPhase(t.phase)) return false;
        s.consumed.erase(t.fingerId);
        return true;
    });
    // Fingers still down start out as resting; a move applied below turns them back to Moved.
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.mouseDown = {};
    s.mouseUp = {};
    s.keys.down = {};
    s.keys.up = {};
    s.scroll = {};
    s.text.clear();
    s.dropped.clear();

    // The queue is emptied first so that events put off in the loop can go into it without
    // disturbing the iteration.
    std::vector<QueuedEvent> events = std::move(s.queue);
    s.queue.clear();
    std::set<Channel> waiting;
    for (QueuedEvent& e : events) {
        std::optional<Channel> channel = channelOf(e);
        // Once one event of a channel waits, its later ones must too, or they would overtake it.
        // With Began, Ended, Began in one batch, the second Began would otherwise meet a touch
        // still down and be read as a move.
        if (channel && waiting.count(*channel)) {
            s.queue.push_back(std::move(e));
            continue;
        }
        if (!apply(e)) {
            // The channel has a value here, because apply returns false only for the three kinds
            // that channelOf gives one. A key's down, up, down in one batch thus spreads over
            // three frames.
            waiting.insert(*channel);
            s.queue.push_back(std::move(e));
        }
    }
}

void Input::processSdlEvent(const SDL_Event& event, const std::function<Vector2(Vector2)>& windowToCanvas) {
    State& s = state();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL also makes mouse events out of touches; the finger events arrive themselves, so
        // counting these would double each tap.
        if (event.button.which == SDL_TOUCH_MOUSEID) return;
        int button = mouseButtonFromSdl(event.button.button);
        if (button < 0) return;
        Vector2 at = windowToCanvas({float(event.button.x), float(event.button.y)});
        s.queue.push_back(MouseButtonEvent{button, event.type == SDL_MOUSEBUTTONDOWN, at});
        return;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        s.queue.push_back(MouseMoveEvent{windowToCanvas({float(event.motion.x), float(event.motion.y)})});
        return;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
        // A flipped wheel reports reversed signs; this turns them back so a direction means the
        // same on every setting.
        float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        s.queue.push_back(ScrollEvent{Vector2{event.wheel.preciseX, event.wheel.preciseY} * flip});
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The reverse case: touches SDL makes out of the mouse, which already arrives as mouse
        // events.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        int id = fingerIdFor(event.tfinger.fingerId);
        Vector2 at = windowToCanvas(fingerWindowPixels(event.tfinger));
        TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
        // The id was looked up above, so the queued lift still carries it; the next touch by this
        // SDL finger gets a fresh lookup.
        if (phase == TouchPhase::Ended) s.sdlFingers.erase(event.tfinger.fingerId);
        s.queue.push_back(TouchEvent{phase, at, id});
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat from a held key is not a new press.
        if (event.key.repeat) return;
        if (std::optional<Key> key = keyFromSdl(event.key.keysym.sym))
            s.queue.push_back(KeyEvent{*key, event.type == SDL_KEYDOWN});
        return;
    case SDL_TEXTINPUT:
        s.queue.push_back(TextEvent{event.text.text});
        return;
    case SDL_DROPFILE:
        // SDL hands the path over to whoever reads the event.
        if (event.drop.file) s.queue.push_back(DropEvent{event.drop.file});
        // The queued event holds its own copy of the path, and SDL_free accepts null.
        SDL_free(event.drop.file);
        return;
    default:
        // Controller events come back through injectKey, so pad buttons follow the same
        // one-change-per-frame rule as keys.
        Gamepads::handleEvent(event);
        return;
    }
}

// Joins the same queue as real events and shows up after the next beginFrame. The finger id is
// used as given, without going through fingerIdFor.
void Input::injectTouch(TouchPhase phase, Vector2 position, int fingerId) {
    state().queue.push_back(TouchEvent{phase, position, fingerId});
}

void Input::injectMouseButton(int button, bool down, Vector2 position) {
    state().queue.push_back(MouseButtonEvent{button, down, position});
}

void Input::injectMouseMove(Vector2 position) { state().queue.push_back(MouseMoveEvent{position}); }

void Input::injectScroll(Vector2 delta) { state().queue.push_back(ScrollEvent{delta}); }

void Input::injectKey(Key key, bool down) { state().queue.push_back(KeyEvent{key, down}); }

void Input::injectText(std::string_view utf8) { state().queue.push_back(TextEvent{std::string(utf8)}); }

void Input::injectDrop(std::string_view path) { state().queue.push_back(DropEvent{std::string(path)}); }

// Besides the visible state this drops queued events, finger ids, UI claims and the block.
void Input::reset() { state() = State{}; }

} // namespace sd
