/*
 * Spins a disc picture and turns each contact with a rigid body into a push, a twist and, for doll
 * parts, damage. Both collision callbacks go through slice(), so a body is worked on for as long
 * as it touches; the hit sound belongs to the first contact alone. awake() must settle rotateSide
 * first, since the picture and the forces both take their direction from it.
 */
#include "game/hazards/Saw.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/hazards/BuiltinSounds.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/ragdoll/DollPart.h"

#include <cmath>

namespace sd {

SD_COMPONENT(Saw);

void Saw::reflect(Fields<Saw>& f) {
    f.field("rotator", &Saw::rotator, "the disc picture it spins")
        .field("rotateSide", &Saw::rotateSide, "+1 or -1; 0 picks one on creation")
        .field("rotateSpeed", &Saw::rotateSpeed, "degrees per second")
        .field("torqueHit", &Saw::torqueHit, "force and torque given to what it touches");
}

void Saw::awake() {
    if (rotateSide == 0) rotateSide = Random::range(-1.f, 1.f) > 0 ? 1 : -1;
    AudioSource& audio = gameObject().addComponent<AudioSource>();
    audio.playOnAwake = false;
    audio.setVolume(0.1f);
    sawAudio = Ref<AudioSource>(audio);
    sawHitClip = loadBuiltinSound("SawActive");
}

void Saw::update() {
    if (rotator) rotator->transform().rotate({0, 0, rotateSpeed * float(rotateSide) * Time::deltaTime()});
}

void Saw::onCollisionEnter(const Collision& collision) {
    slice(collision);
    Ref<PlayerPersistentData> data = PlayerPersistentData::instance();
    // The setting is read at each hit, so switching Sound in the middle of an attempt takes effect
    // at once.
    if (sawAudio && data && data->Sound()) sawAudio->playOneShot(sawHitClip);
}

void Saw::onCollisionStay(const Collision& collision) { slice(collision); }

void Saw::slice(const Collision& collision) {
    Rigidbody* body = collision.rigidbody;
    if (!body || collision.contacts.empty()) return;
    // One contact is enough for direction and wound position; using each of them would multiply
    // the force by the number of contact points.
    const ContactPoint& contact = collision.contacts.front();
    // Along the disc's edge: the normal turned a quarter turn clockwise.
    Vector3 push = Vector3{contact.normal.y, -contact.normal.x, 0}.normalized();
    // One signed value serves force and torque. With normal (0, 1), push is (1, 0): side +1 and
    // torqueHit 400 give force (400, 0) and torque 400, side -1 gives both negated.
    float s = rotateSide >= 0 ? torqueHit : -torqueHit;
    body->addForce(push * s);
    body->addTorque({0, 0, s});
    if (DollPart* part = body->getComponent<DollPart>()) {
        // The minimum is added, not used as a floor: contact speed 10, multiplier 2 and minimum 5
        // give 25.
        float damage =
            collision.relativeVelocity.magnitude() * part->partDamageMulti + float(part->minDamage());
        part->Damage(int(std::nearbyint(double(damage))), contact.point);
    }
}

} // namespace sd
