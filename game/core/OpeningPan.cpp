#include "game/core/OpeningPan.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/StateDump.h"
#include "engine/time/Time.h"
#include "game/core/GameController.h"
#include "game/core/IngameCamera.h"
#include "game/core/Level.h"
#include "game/core/WorldBox.h"

#include <algorithm>
#include <optional>

namespace sd {

SD_COMPONENT(OpeningPan);

namespace {
// The share of the pan after which it rises from the floor to the doll, when no view frames the doll and
// the nearest hazard.
constexpr float rise = 0.6f;
// How far above or below the view's centre a hazard the pan passes may lie, as a share of the resting
// view's half-height: well clear of the buttons along the screen's top and bottom.
constexpr float hazardReach = 0.4f;
// The share of the view's half-height, above and below its centre, clear of those buttons, and of its
// half-width, clear of the power bar along the right edge.
constexpr float framedShare = 0.6f, framedWidth = 0.8f;
// The largest view the pan widens to (to frame a tall group of hazards, or the doll and the hazard nearest
// it), as a multiple of its first view: beyond it the doll and the hazards are too small to read.
constexpr float maxFramingShare = 2.5f;
// The shares of the pan's time at which it reaches that view and leaves it.
constexpr float framingFrom = 0.7f, framingUntil = 0.85f;

float ease(float u) {
    u = std::clamp(u, 0.f, 1.f);
    return u * u * (3 - 2 * u);
}

// The first view's centre: the level's far right end at the view's right edge, and low in the view, where
// it shows above the bottom row of buttons, its floor; or, when the level reaches far below the doll (a
// pit), what lies a little below the doll's height.
Vector2 farEnd(Rect level, std::span<const Rect> hazards, float size, float aspect, Vector2 doll) {
    float y = doll.y - level.y > 3 * size ? doll.y - size * 0.9f : level.y + size * 0.75f;
    float right = level.x + level.width;
    // Where the scenery runs on far past the last hazard (a long base slab), the first view ends a view's
    // width beyond that hazard, so the hazard comes in at once: the stretch past it has nothing to aim at.
    float lastHazard = doll.x;
    for (const Rect& box : hazards)
        lastHazard = std::max(lastHazard, box.x + box.width);
    if (lastHazard > doll.x) right = std::min(right, lastHazard + 2 * size * aspect);
    return {right - size * aspect, y};
}

bool anyPress() {
    if (!Input::pressesThisFrame().empty()) return true;
    for (int key = 0; key < int(Key::Count); ++key)
        if (Input::getKeyDown(Key(key))) return true;
    return false;
}

// A point the pan passes: the height of its centre there, and how large the view must be there at least.
struct Stop {
    float x, y;
    float leastSize = 0;
    // On the way back to the doll: it climbs there early, out of a pit before meeting its wall.
    bool homeward = false;
};

float centreX(const Rect& box) { return box.x + box.width / 2; }

// The hazards between `fromX` and `toX`, far end first. Those within `together` of a group's first are
// framed together: a stop for each would jerk the view up and down between them.
std::vector<Rect> hazardGroups(std::span<const Rect> hazards, float fromX, float toX, float together) {
    std::vector<Rect> passed;
    for (const Rect& box : hazards)
        if (centreX(box) > toX && centreX(box) < fromX) passed.push_back(box);
    std::sort(passed.begin(), passed.end(),
              [](const Rect& a, const Rect& b) { return centreX(a) > centreX(b); });
    std::vector<Rect> groups;
    float groupX = 0;
    for (const Rect& box : passed) {
        if (!groups.empty() && groupX - centreX(box) < together) {
            groups.back() = WorldBox::unite(groups.back(), box);
            continue;
        }
        groups.push_back(box);
        groupX = centreX(box);
    }
    return groups;
}

// The view that frames the doll and the hazard nearest it together, when one not much wider than the
// pan's first view can: the player sees what the launch aims at from where it starts.
std::optional<Stop> framingBoth(const Rect& hazard, OpeningPan::View end, float aspect, float farSize) {
    const float around = 4; // the doll, or its vehicle, around its follow point
    Rect both =
        WorldBox::unite(hazard, {end.centre.x - around, end.centre.y - around, 2 * around, 2 * around});
    float size = std::max(both.height / 2 / framedShare, both.width / 2 / aspect / framedWidth);
    if (size > maxFramingShare * farSize) return std::nullopt;
    return Stop{centreX(both), both.y + both.height / 2, size, true};
}

// The pan's stops, far end first: the start; each group of hazards on the way, at the height before it moved
// just enough to bring the group within reach of the view's middle (a group too tall for that is centred,
// and the view widens to frame it); the view framing the doll and the nearest group together or, where none
// can, the point where it starts to rise, back at the start's height (the floor, or not far below the doll);
// the doll. With hazards on the way it starts at the height of the farthest, not over empty sky or pit.
std::vector<Stop> stopsOf(Vector2 start, float riseX, const std::vector<Rect>& groups,
                          const std::optional<Stop>& both, OpeningPan::View end, float farSize) {
    const float reach = hazardReach * end.size;
    auto taking = [&](float y, const Rect& box) -> Stop {
        float lowest = box.y + box.height - reach, highest = box.y + reach;
        if (lowest <= highest) return {centreX(box), std::clamp(y, lowest, highest)};
        float frame = std::min(box.height / 2 / framedShare, maxFramingShare * farSize);
        return {centreX(box), box.y + box.height / 2, frame};
    };
    std::vector<Stop> stops{{start.x, start.y}};
    if (!groups.empty()) {
        Stop farthest = taking(start.y, groups.front());
        stops.front() = {start.x, farthest.y, farthest.leastSize};
    }
    bool risen = both.has_value(); // the framing of both takes the rise's place
    for (const Rect& box : groups) {
        if (!risen && centreX(box) < riseX) {
            stops.push_back({riseX, start.y, 0, true});
            risen = true;
        }
        stops.push_back(taking(stops.back().y, box));
    }
    if (!risen) stops.push_back({riseX, start.y, 0, true});
    if (both) stops.push_back(*both);
    stops.push_back({end.centre.x, end.centre.y, 0, true});
    return stops;
}

// How far along from the far end to the doll (0 to 1) the pan is at `t`. It eases in and out; with a
// view framing the doll and the nearest hazard at `framing` of the way, it eases into that view, holds it
// a moment and then eases on to the doll.
float alongAt(float t, std::optional<float> framing) {
    if (!framing) return ease(t);
    if (t < framingFrom) return *framing * ease(t / framingFrom);
    if (t < framingUntil) return *framing;
    return Mathf::lerp(*framing, 1.f, ease((t - framingUntil) / (1 - framingUntil)));
}

// Where the pan passes `x`, between the stops it lies between: it eases from one to the next.
Stop passing(const std::vector<Stop>& stops, float x) {
    for (size_t i = 1; i < stops.size(); ++i) {
        const Stop &from = stops[i - 1], &to = stops[i];
        if (x < to.x) continue;
        if (from.x <= to.x) return to;
        float u = (from.x - x) / (from.x - to.x);
        // Homeward it climbs early and comes down late, so it passes over the walls of a pit, not through
        // them; between hazards it eases evenly, not over empty sky.
        float up = !to.homeward ? ease(u) : ease(to.y > from.y ? 1 - (1 - u) * (1 - u) : u * u);
        return {x, Mathf::lerp(from.y, to.y, up), Mathf::lerp(from.leastSize, to.leastSize, ease(u))};
    }
    return stops.back();
}
} // namespace

void OpeningPan::reflect(Fields<OpeningPan>& f) {
    f.field("seconds", &OpeningPan::seconds, "length of the pan, seconds of game time")
        .field("farSize", &OpeningPan::farSize, "largest orthographic size of the first view");
}

OpeningPan::View OpeningPan::at(float t, Rect level, std::span<const Rect> hazards, View end, float aspect,
                                float farSize) {
    float size = std::clamp(level.height / 2, end.size, std::max(farSize, end.size));
    Vector2 start = farEnd(level, hazards, size, aspect, end.centre);
    // A level shorter than the view starts where it ends.
    if (start.x < end.centre.x) start.x = end.centre.x;
    // Within a quarter of the resting view's width.
    std::vector<Rect> groups = hazardGroups(hazards, start.x, end.centre.x, end.size * aspect / 2);
    std::optional<Stop> both =
        groups.empty() ? std::nullopt : framingBoth(groups.back(), end, aspect, farSize);
    if (both) both->x = std::clamp(both->x, end.centre.x, centreX(groups.back()));
    std::optional<float> framing;
    if (both && start.x > end.centre.x) framing = (start.x - both->x) / (start.x - end.centre.x);

    float along = alongAt(t, framing);
    float x = Mathf::lerp(start.x, end.centre.x, along);
    float riseX = Mathf::lerp(start.x, end.centre.x, ease(rise));
    Stop here = passing(stopsOf(start, riseX, groups, both, end, farSize), x);
    return {{x, here.y}, std::max(Mathf::lerp(size, end.size, along), here.leastSize)};
}

void OpeningPan::awake() {
    ic_ = getComponent<IngameCamera>();
    StateDump::add("openingPan", [self = Ref<OpeningPan>(*this)]() -> Json {
        if (!self) return nullptr;
        return Json{{"running", self->running()},
                    {"progress", self->running() ? Json(self->elapsed_ / self->seconds) : Json(nullptr)}};
    });
}

OpeningPan::View OpeningPan::end() const {
    Transform* doll = ic_->dollTarget();
    Vector3 p = doll ? doll->position() : transform().position();
    // Where the follow view settles on a resting doll.
    return {{p.x, p.y}, ic_->_originOrtho * IngameCamera::restZoom};
}

void OpeningPan::show(View view) {
    Vector3 p = transform().position();
    transform().setPosition({view.centre.x, view.centre.y, p.z});
    ic_->setOrthoSize(view.size);
}

void OpeningPan::skip() {
    if (!running()) return;
    elapsed_ = -1;
    show(end());
    // The follow view goes on from rest, not with the speed it had before the pan.
    ic_->followHeld = false;
    ic_->_velocity = Vector3::zero();
    ic_->_orthoVelocity = 0;
}

void OpeningPan::update() {
    if (running() && anyPress()) skip();
}

void OpeningPan::fixedUpdate() {
    GameController* gc = GameController::instance.get();
    if (!ic_ || !ic_->cam || !gc) return;
    bool ready = gc->State() == GAMESTATE::PREGAME_READY && !ic_->propsView && ic_->dollTarget();
    if (!running()) {
        // The level's bounds walk all its colliders: only taken when a pan starts.
        if (!ready || !gc->currentLevel || gc->currentLevel == panned_) return;
        std::optional<Rect> bounds = gc->currentLevel->sceneryBounds();
        if (!bounds) return;
        panned_ = gc->currentLevel;
        level_ = *bounds;
        hazards_ = gc->currentLevel->hazardBounds();
        elapsed_ = 0;
        ic_->followHeld = true;
    }
    if (!ready) return skip();
    elapsed_ += Time::deltaTime();
    if (elapsed_ >= seconds) return skip();
    show(at(elapsed_ / seconds, level_, hazards_, end(), ic_->cam->aspect(), farSize));
}

} // namespace sd
