/*
 * Gives a doll part an impulse and plays a sound when it touches the owner. awake builds the audio
 * source and resolves the clip, and later collisions use both if the player has sound on.
 */
#include "game/hazards/BounceWhenHit.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/hazards/BuiltinSounds.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/ragdoll/DollPart.h"

namespace sd {

SD_COMPONENT(BounceWhenHit);

void BounceWhenHit::reflect(Fields<BounceWhenHit>& f) {
    f.field("force", &BounceWhenHit::force, "impulse given to the part");
}

void BounceWhenHit::awake() {
    AudioSource& audio = gameObject().addComponent<AudioSource>();
    audio.playOnAwake = false;
    ballAudio = Ref<AudioSource>(audio);
    bounceClip = loadBuiltinSound("Bounce");
}

void BounceWhenHit::onCollisionEnter(const Collision& collision) {
    if (!collision.rigidbody || collision.contacts.empty()) return;
    DollPart* part = collision.rigidbody->getComponent<DollPart>();
    if (!part) return;
    // The early return above guarantees a first contact here; the push runs from that point toward
    // the position of the part's body.
    Vector3 away = Vector3::direction(collision.contacts.front().point, collision.rigidbody->position());
    collision.rigidbody->addForce(away * force, ForceMode::Impulse);
    Ref<PlayerPersistentData> data = PlayerPersistentData::instance();
    if (ballAudio && data && data->Sound()) ballAudio->playOneShot(bounceClip);
}

} // namespace sd
