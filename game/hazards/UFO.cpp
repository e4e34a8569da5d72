/*
 * Replaces the wheel-driven start of a vehicle with a timed diagonal push on its first part.
 * startEngine() frees the parts before flyUp() adds force each fixed step.
 */
#include "game/hazards/UFO.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/hazards/VehiclePart.h"

namespace sd {

SD_COMPONENT(UFO);

void UFO::reflect(Fields<UFO>& f) {
    f.inherit<Vehicle>()
        .field("flyForce", &UFO::flyForce, "force per second of flight along (1, 1)")
        .field("flyTime", &UFO::flyTime, "seconds");
}

void UFO::startEngine(float /*amount*/, Doll& /*d*/) {
    // No wheels are collected, because this start drives none.
    releaseParts(false);
    stopAllRoutines();
    startRoutine(flyUp());
}

Routine UFO::flyUp() {
    VehiclePart* push = PartToPush();
    // The part's body reference is filled by Vehicle::start(), so the flight needs that to have
    // run.
    Ref<Rigidbody> body = push ? push->rigidbody : Ref<Rigidbody>();
    for (float t = 0; t < flyTime; t += Time::fixedDeltaTime()) {
        if (!body) co_return;
        // Scaled by the step length: flyForce 50000 at a 0.02 s step adds 1000 on each axis.
        body->addForce(Vector3(1, 1, 0) * (flyForce * Time::fixedDeltaTime()));
        co_await waitFixedStep();
    }
}

} // namespace sd
