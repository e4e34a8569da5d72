/*
 * Punches a doll part that touches it, in two steps. punch() disarms the box, remembers the body
 * and the glove's position and starts the glove's move; addForce() delivers the impulse punchDelay
 * seconds later. ResetBoxing(), registered with Level under the name "Boxing", arms it again.
 */
#include "game/hazards/Boxing.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/TweenPosition.h"
#include "game/core/Level.h"
#include "game/ragdoll/DollPart.h"

namespace sd {

SD_COMPONENT(Boxing);

namespace {
// The punch lands a moment after the touch, as the glove reaches out.
constexpr float punchDelay = 0.03f;

[[maybe_unused]] const bool boxingRearmed =
    Level::setResetAction("Boxing", [](Component& c) { static_cast<Boxing&>(c).ResetBoxing(); });
} // namespace

void Boxing::reflect(Fields<Boxing>& f) {
    f.inherit<Prop>()
        .field("canActive", &Boxing::canActive, "armed")
        .field("punchForce", &Boxing::punchForce, "impulse of the punch")
        .field("glove", &Boxing::glove, "the glove's punching move");
}

void Boxing::onCollisionEnter(const Collision& collision) { punch(collision); }

// Staying contacts count too, so a part already resting here when the box is armed again is still
// punched.
void Boxing::onCollisionStay(const Collision& collision) { punch(collision); }

void Boxing::punch(const Collision& collision) {
    if (!canActive || !collision.rigidbody || !collision.rigidbody->getComponent<DollPart>()) return;
    canActive = false;
    savedRB = Ref<Rigidbody>(*collision.rigidbody);
    invoke([this] { addForce(); }, punchDelay);
    punchOrigin_ = transform().position();
    if (glove) {
        glove->setEnabled(true);
        // The glove is rewound before its position is read, so punchOrigin_ is the start of the
        // move and not where an earlier punch left it.
        glove->resetToBeginning();
        punchOrigin_ = glove->transform().position();
        glove->playForward();
    }
}

void Boxing::addForce() {
    if (!savedRB) return;
    savedRB->addForce(Vector3::direction(punchOrigin_, savedRB->position()) * punchForce, ForceMode::Impulse);
}

void Boxing::ResetBoxing() {
    if (glove) {
        glove->resetToBeginning();
        glove->setEnabled(false);
    }
    canActive = true;
}

} // namespace sd
