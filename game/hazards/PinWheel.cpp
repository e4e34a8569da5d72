/*
 * Lifts its body for a while on each use and shows the fan meanwhile, as long as uses remain.
 */
#include "game/hazards/PinWheel.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace sd {

SD_COMPONENT(PinWheel);

void PinWheel::reflect(Fields<PinWheel>& f) {
    f.inherit<Kit>()
        .field("fan", &PinWheel::fan, "shown while it blows")
        .field("launchDuration", &PinWheel::launchDuration, "seconds one use lifts")
        .field("launchForce", &PinWheel::launchForce, "upward force while it lifts, newtons");
}

int PinWheel::useKit() {
    if (useCount <= 0) return useCount;
    // A use during a running lift restarts the full time instead of doubling the force; the
    // stopped routine leaves the fan on, and the new one hides it at its end.
    stopAllRoutines();
    startRoutine(blow());
    return --useCount;
}

Routine PinWheel::blow() {
    if (fan) fan->setActive(true);
    for (float t = 0; t < launchDuration; t += Time::fixedDeltaTime()) {
        if (rigidbody) rigidbody->addForce(Vector3::up() * launchForce * Time::timeScale());
        co_await waitFixedStep();
    }
    if (fan) fan->setActive(false);
}

} // namespace sd
