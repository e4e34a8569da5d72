#include "game/core/OpeningPan.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/StateDump.h"
#include "engine/time/Time.h"
#include "game/core/GameController.h"
#include "game/core/IngameCamera.h"
#include "game/core/Level.h"

#include <algorithm>

namespace sd {

SD_COMPONENT(OpeningPan);

namespace {
// The share of the pan after which it rises from the floor to the doll.
constexpr float rise = 0.6f;

// The first view: the level's far right end at the view's right edge, and low in the view, where it shows
// above the bottom row of buttons, its floor; or, when the level reaches far below the doll (a pit), what
// lies a little below the doll's height.
Vector2 farEnd(Rect level, float size, float aspect, Vector2 doll) {
    float y = doll.y - level.y > 3 * size ? doll.y - size * 0.9f : level.y + size * 0.75f;
    return {level.x + level.width - size * aspect, y};
}

bool anyPress() {
    if (!Input::pressesThisFrame().empty()) return true;
    for (int key = 0; key < int(Key::Count); ++key)
        if (Input::getKeyDown(Key(key))) return true;
    return false;
}
} // namespace

void OpeningPan::reflect(Fields<OpeningPan>& f) {
    f.field("seconds", &OpeningPan::seconds, "length of the pan, seconds of game time")
        .field("farSize", &OpeningPan::farSize, "largest orthographic size of the first view");
}

OpeningPan::View OpeningPan::at(float t, Rect level, View end, float aspect, float farSize) {
    auto ease = [](float u) {
        u = std::clamp(u, 0.f, 1.f);
        return u * u * (3 - 2 * u);
    };
    // It glides along the floor and rises to the doll only in its last part, so the pieces that stand
    // low on the way stay in view while it passes them.
    float along = ease(t), up = ease((t - rise) / (1 - rise));
    float size = std::clamp(level.height / 2, end.size, std::max(farSize, end.size));
    Vector2 start = farEnd(level, size, aspect, end.centre);
    // A level shorter than the view starts where it ends.
    if (start.x < end.centre.x) start.x = end.centre.x;
    return {{Mathf::lerp(start.x, end.centre.x, along), Mathf::lerp(start.y, end.centre.y, up)},
            Mathf::lerp(size, end.size, along)};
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
        elapsed_ = 0;
        ic_->followHeld = true;
    }
    if (!ready) return skip();
    elapsed_ += Time::deltaTime();
    if (elapsed_ >= seconds) return skip();
    show(at(elapsed_ / seconds, level_, end(), ic_->cam->aspect(), farSize));
}

} // namespace sd
