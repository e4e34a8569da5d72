/*
 * Launches a ball vehicle with a single impulse after releasing its parts.
 */
#include "game/hazards/BouncyBall.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/hazards/VehiclePart.h"

namespace sd {

SD_COMPONENT(BouncyBall);

void BouncyBall::reflect(Fields<BouncyBall>& f) {
    f.inherit<Vehicle>().field("bounceForce", &BouncyBall::bounceForce, "launch impulse at full power");
}

void BouncyBall::startEngine(float amount, Doll& /*d*/) {
    releaseParts(false);
    VehiclePart* push = PartToPush();
    // (2, 1, 0) is not a unit vector: at amount 1 and bounceForce 400 the impulse is 800 forward
    // and 400 up.
    if (push && push->rigidbody)
        push->rigidbody->addForce(Vector3(2, 1, 0) * (bounceForce * amount), ForceMode::Impulse);
}

} // namespace sd
