/*
 * Moves a shot arrow by hand each frame and ends its flight in attach, which is reached in two
 * ways: a trigger contact, or a short ray that finds colliders without a rigidbody. attach either
 * sets off an explosive or bomb and destroys the arrow, or turns the arrow into a solid,
 * physics-driven body joined to what it hit. The flags flying and canAttach keep it from moving on
 * or sticking twice.
 */
#include "game/hazards/Arrow.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StateDump.h"
#include "engine/time/Time.h"
#include "game/hazards/Bomb.h"
#include "game/hazards/Explosive.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"

namespace sd {

SD_COMPONENT(Arrow);

namespace {

// The live projectiles of the active scene, counted by type name so blades need not be known here.
Json dumpHazards() {
    int arrows = 0, blades = 0, meteors = 0;
    // Without an engine the dump still succeeds and reports three zeros.
    if (Engine::exists())
        for (Component* c : Engine::instance().scenes().active().findObjectsOfType<Component>()) {
            std::string_view type = c->typeName();
            arrows += type == "Arrow";
            blades += type == "ExplodingBlade";
            meteors += type == "Meteor";
        }
    return Json{{"arrows", arrows}, {"blades", blades}, {"meteors", meteors}};
}

[[maybe_unused]] const bool hazardsDumped = (StateDump::add("hazards", dumpHazards), true);

} // namespace

void Arrow::reflect(Fields<Arrow>& f) {
    f.field("speed", &Arrow::speed, "units per second, also the base of its damage")
        .field("shootClip", &Arrow::shootClip)
        .names(NameKind::Sound)
        .field("hitClip", &Arrow::hitClip)
        .names(NameKind::Sound);
}

void Arrow::awake() {
    collider = Ref<Collider>(getComponent<Collider>());
    AudioSource& audio = gameObject().addComponent<AudioSource>();
    audio.playOnAwake = false;
    audio.setVolume(0.1f);
    arrowAudio = Ref<AudioSource>(audio);
}

// The arrow must already be placed and turned, since its direction is read once here and kept.
// Leaving the parent frees it from later movement of the turret that made it.
void Arrow::shoot() {
    shootVector = transform().right();
    flying = true;
    transform().setParent(nullptr, true);
    playOnce(shootClip);
}

void Arrow::update() {
    if (!flying) return;
    // At speed 40 and 60 frames a second a step is about 0.67 units, so the ray of length 1 below
    // reaches past the next step.
    transform().translate(shootVector * speed * Time::deltaTime());
    // Static scenery makes no trigger contact with a kinematic arrow, so look ahead for it.
    std::optional<RaycastHit> hit = Physics::raycast(transform().position(), shootVector, 1);
    if (!hit) return;
    hitR = *hit;
    // Colliders that belong to a rigidbody are left to onTriggerEnter.
    if (hit->collider && !hit->collider->attachedRigidbody()) attach(*hit->collider);
}

void Arrow::onTriggerEnter(Collider& other) {
    if (flying) attach(other);
}

void Arrow::attach(Collider& c) {
    if (!canAttach) return;
    // Explosives and bombs are tested before the trigger check, so they go off even if their
    // collider is a trigger.
    if (auto* explosive = c.getComponent<Explosive>()) {
        explosive->BlowUp();
        GameObject::destroy(gameObject());
        return;
    }
    if (auto* bomb = c.getComponent<Bomb>()) {
        bomb->BlowUp();
        GameObject::destroy(gameObject());
        return;
    }
    if (c.isTrigger()) return;

    attachedName = c.gameObject().name();
    if (collider) collider->setIsTrigger(false);
    if (auto* body = getComponent<Rigidbody>()) {
        body->setIsKinematic(false);
        body->setUseGravity(true);
        body->setConstraints(RigidbodyConstraints::Plane);
    }
    // Cleared before the joint is made, so a further contact cannot add a second one.
    canAttach = false;
    flying = false;
    Rigidbody* target = c.attachedRigidbody();
    auto& joint = gameObject().addComponent<FixedJoint>();
    joint.setConnectedBody(target);
    joint.setEnablePreprocessing(false);
    // The arrow is solid by now and sits in the scenery it struck, so contacts between the two are
    // switched off.
    if (!target && collider) Physics::ignoreCollision(*collider, c);

    if (auto* part = c.getComponent<DollPart>()) {
        if (collider) part->IgnoreCollider(*collider);
        // The product is cut to a whole number: speed 40 with a multiplier of 0.33 gives 13.2, so
        // 13 damage.
        part->Damage(int(speed * part->partDamageMulti), c.transform().position());
        if (part->doll) part->doll->NoVelocity();
    }
    playOnce(hitClip);
    if (target) target->addForce(shootVector * 300, ForceMode::Impulse);
}

void Arrow::playOnce(const std::string& clip) {
    Ref<PlayerPersistentData> data = PlayerPersistentData::instance();
    // The sound setting is read at each play, so a change also affects arrows already in flight.
    if (arrowAudio && data && data->Sound()) arrowAudio->playOneShot(clip);
}

} // namespace sd
