/*
 * Moves and zooms the gameplay camera in fixedUpdate, in one of two views: following the doll's
 * spine, or framing the loaded prop placers. The chosen view works out an aim and passes it to
 * SmoothDamp, which eases position and orthographic size towards it. The follow view keeps its
 * velocities in members between steps, whereas the prop view starts from zero each time. awake has
 * to run first, since it stores the transform both views move and the size from which the follow
 * zoom is scaled.
 */
#include "game/core/IngameCamera.h"

#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/StateDump.h"
#include "engine/time/Time.h"
#include "game/core/GameController.h"
#include "game/core/PropPlacer.h"
#include "game/core/WorldBox.h"
#include "game/progress/GameSettings.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sd {

SD_COMPONENT(IngameCamera);

namespace {
constexpr float noSpeedLimit = std::numeric_limits<float>::infinity();
constexpr float propDepth = -10;
constexpr float propMoveSpeed = 600;
constexpr float propZoomSpeed = 300;
constexpr float singlePlacerSize = 50;
} // namespace

void IngameCamera::reflect(Fields<IngameCamera>& f) {
    f.field("gc", &IngameCamera::gc, "the game controller")
        .field("cam", &IngameCamera::cam, "the camera it drives")
        .field("_time", &IngameCamera::_time, "smoothing time of the follow view, seconds")
        .field("_zoom", &IngameCamera::_zoom, "zoom-out per world unit of lag")
        .field("CameraSmoothTime", &IngameCamera::CameraSmoothTime,
               "smoothing time of the prop view, seconds at time scale 1")
        .field("maxZoom", &IngameCamera::maxZoom, "largest orthographic size of the follow view");
}

// A critically damped spring, with e approximating exp(-x), so the value settles on the target
// without swinging around it. velocity is both input and output: the caller keeps it between steps
// for continuous motion.
float IngameCamera::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                               float dt) {
    // Keeps the division finite when the caller passes zero, as the prop view does at time scale
    // 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float maxChange = maxSpeed * smoothTime;
    float delta = std::clamp(current - target, -maxChange, maxChange);
    float k = (velocity + omega * delta) * dt;
    velocity = (velocity - omega * k) * e;
    float result = (current - delta) + (delta + k) * e;
    // A result past the target snaps to it and loses its speed. Starting exactly on the target is
    // exempt, so leftover velocity may still carry the value off it.
    if ((target - current > 0) == (result - target > 0) && target != current && result != target) {
        result = target;
        velocity = 0;
    }
    return result;
}

Vector3 IngameCamera::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                                 float maxSpeed, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float maxChange = maxSpeed * smoothTime;
    Vector3 delta = current - target;
    float length = delta.magnitude();
    // Shortens the whole vector rather than each axis, so a limited move keeps its direction.
    if (length > maxChange) delta = delta * (maxChange / length);
    Vector3 k = (velocity + delta * omega) * dt;
    velocity = (velocity - k * omega) * e;
    Vector3 result = (current - delta) + (delta + k) * e;
    if (Vector3::dot(target - current, result - target) > 0) {
        result = target;
        velocity = Vector3::zero();
    }
    return result;
}

// Placers from (0, 0) to (40, 10) span 46 by 16 with margins, giving 46 * 0.85 * 0.65, about 25.4.
// From (0, 0) to (20, 10) the span is 26 by 16, giving about 14.4, which is under 25 and becomes
// 20.
float IngameCamera::propsViewSize(Vector2 min, Vector2 max) {
    constexpr float margin = 3;
    float w = (max.x + margin) - (min.x - margin);
    float h = (max.y + margin) - (min.y - margin);
    float size = (w > h ? w * 0.85f : h * 1.5f) * 0.65f;
    return size < 25 ? 20 : size;
}

void IngameCamera::awake() {
    propsView = false;
    _transform = &transform();
    if (!cam) cam = Ref<Camera>(getComponent<Camera>());
    _originOrtho = OrthoSize();
    StateDump::add("camera", [self = Ref<IngameCamera>(*this)]() -> Json {
        if (!self) return nullptr;
        Vector3 p = self->transform().position();
        return Json{{"position", {p.x, p.y, p.z}},
                    {"orthoSize", self->OrthoSize()},
                    {"propsView", self->propsView},
                    {"followHeld", self->followHeld},
                    {"view", WorldBox::json(self->viewRect())}};
    });
}

std::optional<Rect> IngameCamera::viewRect() const {
    if (!cam) return std::nullopt;
    Vector3 p = cam->transform().position();
    // orthographicSize is half the view height: size 10 at aspect 1.5 gives a rectangle 30 wide
    // and 20 high.
    float h = cam->orthographicSize, w = h * cam->aspect();
    return Rect{p.x - w, p.y - h, 2 * w, 2 * h};
}

float IngameCamera::OrthoSize() const { return cam ? cam->orthographicSize : 0; }

void IngameCamera::setOrthoSize(float size) {
    if (cam) cam->orthographicSize = size;
}

Transform* IngameCamera::dollTarget() const {
    GameController* controller = gc ? gc.get() : GameController::instance.get();
    if (!controller || !controller->currentDoll) return nullptr;
    DollPart* spine = controller->currentDoll->findPart("Spine");
    return spine ? &spine->transform() : nullptr;
}

void IngameCamera::fixedUpdate() {
    float dt = Time::deltaTime();
    if (propsView)
        propView(dt);
    else if (followHeld)
        return;
    else if (Transform* target = dollTarget())
        followView(target->position(), dt);
}

void IngameCamera::followView(Vector3 follow, float dt) {
    _newPosition = SmoothDamp(_transform->position(), follow, _velocity, _time, noSpeedLimit, dt);
    _newPosition.z = _transform->position().z;
    float s = _shakeStrength;
    // The jitter goes on top of the smoothed position, so the next step eases from the shaken
    // spot. At time scale 0 none is added.
    if (s > 0 && Time::timeScale() > 0) {
        _newPosition.x += Random::range(-s, s);
        _newPosition.y += Random::range(-s, s);
    }
    _transform->setPosition(_newPosition);

    float lag = Vector2::distance({follow.x, follow.y}, {_newPosition.x, _newPosition.y});
    // The aim widens with the distance still to cover: an origin size of 20, _zoom 0.02, lag 10
    // and restZoom 1 give 24. maxZoom must not be negative, as clamp needs ordered bounds.
    _newOrtho = std::clamp(_originOrtho * (lag * _zoom + 1) * restZoom, 0.f, maxZoom);
    setOrthoSize(SmoothDamp(OrthoSize(), _newOrtho, _orthoVelocity, _time, noSpeedLimit, dt));
}

void IngameCamera::propView(float dt) {
    std::vector<Vector3> points;
    for (const Ref<PropPlacer>& placer : loadedPropPlacers)
        if (placer) points.push_back(placer->transform().position());
    if (points.empty()) return;

    // This view aims afresh every step: its velocities are not carried over.
    Vector3 velocity;
    float orthoVelocity = 0;
    float smoothTime = CameraSmoothTime * Time::timeScale();
    if (points.size() == 1) {
        // Depth here is relative to the placer's own z, while the view of several placers uses
        // propDepth as z outright.
        Vector3 aim = points.front() + Vector3{0, 0, propDepth};
        _transform->setPosition(
            SmoothDamp(_transform->position(), aim, velocity, smoothTime, propMoveSpeed, dt));
        setOrthoSize(SmoothDamp(OrthoSize(), singlePlacerSize, orthoVelocity, smoothTime, propZoomSpeed, dt));
        return;
    }
    Vector2 min{points.front().x, points.front().y}, max = min;
    for (Vector3 p : points) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    float size = propsViewSize(min, max);
    setOrthoSize(SmoothDamp(OrthoSize(), size, orthoVelocity, smoothTime, propZoomSpeed, dt));
    Vector3 centre{(min.x + max.x) / 2, (min.y + max.y) / 2, propDepth};
    _transform->setPosition(
        SmoothDamp(_transform->position(), centre, velocity, smoothTime, propMoveSpeed, dt));
}

void IngameCamera::Shake(float duration, float strength) {
    // Players who turned screen shake off in the settings keep a steady picture.
    if (!GameSettings::ScreenShake()) return;
    startRoutine(shakeRoutine(duration, strength));
}

Routine IngameCamera::shakeRoutine(float duration, float strength) {
    // followView reads this on each step, so a later shake overrides the strength of one still
    // running.
    _shakeStrength = strength;
    co_await waitSeconds(duration);
    // Overlapping shakes share one strength: whichever ends first stills them all.
    _shakeStrength = 0;
}

} // namespace sd
