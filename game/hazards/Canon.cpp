/*
 * Fires the doll by pushing its hip, and skips the push if there is no hip part or it has no body;
 * the sound does not depend on that.
 */
#include "game/hazards/Canon.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"

namespace sd {

SD_COMPONENT(Canon);

void Canon::reflect(Fields<Canon>& f) {
    f.inherit<Vehicle>()
        .field("shootForce", &Canon::shootForce, "impulse on the doll's hip")
        .field("shootAudio", &Canon::shootAudio);
}

void Canon::startEngine(float amount, Doll& d) {
    // An amount of 0 gives shootForce itself, 0.5 gives 1.25 times as much and 1 gives 1.5 times.
    if (DollPart* hip = d.findPart("Hip"); hip && hip->rigidbody)
        hip->rigidbody->addForce(hip->transform().up() * (shootForce * (1 + amount * 0.5f)),
                                 ForceMode::Impulse);
    if (shootAudio && soundAllowed()) shootAudio->play();
}

} // namespace sd
