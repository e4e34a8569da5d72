/*
 * Drives a kinematic body through a repeating cycle of inward stroke, optional pause and outward
 * stroke. start() settles the timing and the speed, then starts pump(), which awaits one stroke()
 * after another until the mover is gone.
 */
#include "game/hazards/Piston.h"

#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"

#include <cmath>

namespace sd {

SD_COMPONENT(Piston);

void Piston::reflect(Fields<Piston>& f) {
    f.field("mover", &Piston::mover, "the kinematic body it moves")
        .field("amount", &Piston::amount, "stroke length, world units")
        .field("time", &Piston::time, "seconds per stroke")
        .field("delay", &Piston::delay, "pause after the inward stroke, seconds")
        .field("random", &Piston::random, "draw time and delay at random");
}

void Piston::start() {
    if (random) {
        time = Random::range(0.3f, 0.65f);
        delay = Random::range(0.f, 0.12f);
    }
    // Derived after the random draw, so a drawn time changes the speed and not the stroke length:
    // 4 units in 0.5 s gives 8 units per second.
    speed = amount / time;
    stopAllRoutines();
    startRoutine(pump());
}

Routine Piston::pump() {
    if (!mover) co_return;
    mover->transform().setLocalPosition(Vector3());
    co_await waitFixedStep();
    while (mover) {
        co_await stroke(-1);
        // A zero wait would still lose a frame; the outward stroke must follow in the next step.
        if (delay > 0) co_await waitSeconds(delay);
        co_await stroke(1);
    }
}

Routine Piston::stroke(float direction) {
    // Ends on a whole step, so the last one may carry the body slightly past amount. The mover is
    // tested again after each wait because it can vanish in between.
    for (float travelled = 0; mover && travelled < amount;) {
        float step = speed * Time::fixedDeltaTime();
        mover->movePosition(mover->position() + mover->transform().up() * direction * step);
        travelled += std::abs(step);
        co_await waitFixedStep();
    }
}

} // namespace sd
