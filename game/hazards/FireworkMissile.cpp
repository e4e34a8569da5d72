/*
 * Burns a rocket for a set time and then sets off its charge. startEngine frees the parts and
 * starts the launch routine, which pushes the part chosen by PartToPush on each physics step.
 */
#include "game/hazards/FireworkMissile.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/hazards/Explosive.h"
#include "game/hazards/VehiclePart.h"

namespace sd {

SD_COMPONENT(FireworkMissile);

void FireworkMissile::reflect(Fields<FireworkMissile>& f) {
    f.inherit<Vehicle>()
        .field("launchDuration", &FireworkMissile::launchDuration, "seconds of thrust")
        .field("launchForce", &FireworkMissile::launchForce, "thrust per unit of marker distance")
        .field("startpush", &FireworkMissile::startpush)
        .field("endpush", &FireworkMissile::endpush)
        .field("explo", &FireworkMissile::explo, "the charge that goes off at the end");
}

void FireworkMissile::startEngine(float amount, Doll& /*d*/) {
    releaseParts(false);
    // A second start replaces the running burn, so two routines do not push at once.
    stopAllRoutines();
    startRoutine(launch(amount));
}

// Thrust is applied once per physics step, so it starts at the first one; a zero duration blows up there
// without any push.
Routine FireworkMissile::launch(float amount) {
    co_await waitFixedStep();
    for (float t = 0; t < launchDuration; t += Time::fixedDeltaTime()) {
        VehiclePart* push = PartToPush();
        if (push && push->rigidbody && startpush && endpush) {
            // Read anew each step, so the thrust turns with the markers; a gap of 2 with
            // launchForce 100 and amount 0.5 gives a force of 100 at normal time scale.
            Vector3 along = startpush->transform().position() - endpush->transform().position();
            push->rigidbody->addForce(along * (launchForce * amount * Time::timeScale()));
        }
        co_await waitFixedStep();
    }
    if (explo) explo->BlowUp();
}

} // namespace sd
