/*
 * Binds one piece of a vehicle to its joint, body, child sprites and sounds, then reacts to what
 * physics reports about it. setVehiclePart has to come first, because the handlers work from the
 * references it stores and skip those that are unset. A hard enough hit plays a sound, while a
 * broken joint raises the vehicle's break count, adds score and, for a core piece, stops the
 * engine. wholeBody follows the joints from piece to piece towards the vehicle's root.
 */
#include "game/hazards/VehiclePart.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "game/core/GameController.h"
#include "game/core/GameParticlesManager.h"
#include "game/hazards/Vehicle.h"

namespace sd {

SD_COMPONENT(VehiclePart);

void VehiclePart::setVehiclePart(float breakForce, float breakeTorque, Vehicle& v) {
    vehicle = Ref<Vehicle>(v);
    // Clearing first lets a repeated call rebuild the list instead of entering each sprite twice.
    listSprite.clear();
    for (Transform* child : transform().children())
        if (auto* sprite = child->gameObject().getComponent<SpriteRenderer>())
            listSprite.emplace_back(*sprite);
    partJoint = Ref<Joint>(getComponent<Joint>());
    rigidbody = Ref<Rigidbody>(getComponent<Rigidbody>());
    if (rigidbody) rigidbody->setMaxAngularVelocity(20);
    if (partJoint) {
        partJoint->setBreakForce(breakForce);
        partJoint->setBreakTorque(breakeTorque);
    }
    // A piece with no parent at all counts as core too.
    Transform* above = transform().parent();
    corePart = !above || !above->gameObject().getComponent<Joint>();
}

GroundDetector* VehiclePart::wholeBody() {
    if (!vehicle) return nullptr;
    auto* root = vehicle->gameObject().getComponent<VehiclePart>();
    VehiclePart* piece = this;
    // Joints may form a loop that misses the root, so the walk is bounded: with 3 parts it looks
    // at no more than 4 pieces (hops 0 to 3) and then gives up with null.
    for (std::size_t hops = 0; piece && hops <= vehicle->parts.size(); ++hops) {
        // The root gets null when it asks about itself, so it is never returned as its own whole
        // body.
        if (piece == root) return piece == this ? nullptr : root;
        Rigidbody* held = piece->partJoint ? piece->partJoint->connectedBody() : nullptr;
        // A joint to a body without a VehiclePart ends the chain, and the result is null.
        piece = held ? held->gameObject().getComponent<VehiclePart>() : nullptr;
    }
    return nullptr;
}

void VehiclePart::setAudioComponent(GameObject& audioComponent) {
    Transform& t = audioComponent.transform();
    if (t.childCount() > 0) hitAudio = Ref<AudioSource>(t.child(0).gameObject().getComponent<AudioSource>());
    if (t.childCount() > 1)
        crashAudio = Ref<AudioSource>(t.child(1).gameObject().getComponent<AudioSource>());
}

void VehiclePart::setColor(Color c) {
    for (const Ref<SpriteRenderer>& sprite : listSprite)
        if (sprite) sprite->setColor(c);
}

void VehiclePart::ChangePitch(float pitch) {
    if (!hitAudio || !crashAudio) return;
    hitAudio->setPitch(pitch);
    crashAudio->setPitch(pitch);
}

void VehiclePart::onCollisionEnter(const Collision& collision) {
    GroundDetector::onCollisionEnter(collision);
    // The comparison is strict: at the default threshold a contact speed of exactly 70 stays
    // silent.
    if (collision.relativeVelocity.magnitude() > minDamageToSound && hitAudio && vehicle &&
        vehicle->soundAllowed())
        hitAudio->play();
}

void VehiclePart::onJointBreak(float breakForce) {
    // Dropping the reference at once makes wholeBody treat the piece as detached from now on.
    partJoint.reset(); // the engine removes the broken joint at the end of the frame
    if (vehicle) {
        if (corePart) vehicle->stopEngine();
        ++vehicle->totalBreaks;
    }
    if (GameParticlesManager::instance)
        GameParticlesManager::instance->showGearParticle(transform().position());
    if (GameController::instance) {
        float mass = rigidbody ? rigidbody->mass() : 0;
        GameController::instance->score.addScore(Score::vehicleBreakAward(breakForce, mass),
                                                 SCORE_TYPE::VEHICLE);
    }
    if (crashAudio && vehicle && vehicle->soundAllowed()) crashAudio->play();
}

} // namespace sd
