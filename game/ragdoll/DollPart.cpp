/*
 * Turns the collisions of one body part into damage and watches its hinge joint for a tear. The
 * speed of a contact becomes a whole-number damage, which is held against two thresholds of the
 * owning doll: passing the first gives a hit, passing the second a broken bone as well. Hits,
 * breaks and tears go out as events. awake has to run before setPart, which works on the sprites
 * and joint found there, and a part without a doll takes no damage.
 */
#include "game/ragdoll/DollPart.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/core/GamePalette.h"
#include "game/core/GameParticlesManager.h"
#include "game/core/GameTimeManager.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/ragdoll/Doll.h"

#include <algorithm>
#include <array>

namespace sd {

SD_COMPONENT(DollPart);

namespace {

// The doll's lists hold object names, so two parts with the same name would share one entry.
bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool isVital(const std::string& name) {
    constexpr std::array<std::string_view, 4> vital{"Head", "Hip", "Spine", "Chest"};
    return std::find(vital.begin(), vital.end(), name) != vital.end();
}

} // namespace

void DollPart::awake() {
    listSprite.clear();
    for (Transform* child : transform().children()) {
        auto* sprite = child->gameObject().getComponent<SpriteRenderer>();
        if (!sprite) continue;
        if (child->gameObject().name().find("bone") != std::string::npos)
            boneSpite = Ref<GameObject>(child->gameObject());
        else
            listSprite.emplace_back(*sprite);
    }
    partHingeJoint = Ref<HingeJoint>(getComponent<HingeJoint>());
    rigidbody = Ref<Rigidbody>(getComponent<Rigidbody>());
    if (partHingeJoint) {
        teared = false;
        Rigidbody* other = partHingeJoint->connectedBody();
        // Looked up now because the joint can no longer be asked once it has broken, and the tear
        // effect needs this part.
        connected = Ref<DollPart>(other ? other->getComponent<DollPart>() : nullptr);
    } else {
        // Starting as torn keeps update from reporting a tear for a part that never had a joint.
        teared = true;
    }
}

int DollPart::minDamage() const { return doll ? doll->minDamage : 0; }

void DollPart::setAudioComponent(GameObject& audioObject) {
    Transform& t = audioObject.transform();
    if (t.childCount() > 0) hitAudio = Ref<AudioSource>(t.child(0).gameObject().getComponent<AudioSource>());
    if (t.childCount() > 1)
        boneBreakAudio = Ref<AudioSource>(t.child(1).gameObject().getComponent<AudioSource>());
}

void DollPart::setPart(Doll& owner, float damageMultiplier, Color color, int orderInLayer,
                       int jointBreakForce) {
    doll = Ref<Doll>(owner);
    partDamageMulti = damageMultiplier;
    baseColor = color;
    if (partHingeJoint) {
        partHingeJoint->setBreakForce(float(jointBreakForce));
        partHingeJoint->setBreakTorque(float(jointBreakForce));
    }
    for (const Ref<SpriteRenderer>& sprite : listSprite)
        if (sprite && sprite->gameObject().name() != "rrr") sprite->setSortingOrder(orderInLayer);
    setColor(baseColor);
}

void DollPart::onCollisionEnter(const Collision& collision) {
    GroundDetector::onCollisionEnter(collision);
    if (!doll) return;
    // The cast drops the fraction: speed 7.9 times multiplier 1.5 is 11.85 and counts as 11, which
    // a minDamage of 11 still ignores.
    int damage = int(collision.relativeVelocity.magnitude() * partDamageMulti);
    Vector3 where = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    Damage(damage, where);
}

void DollPart::Damage(int damage, Vector3 position) {
    if (!doll) return;
    const std::string& partName = gameObject().name();
    if (contains(doll->listTearedPart, partName) || doll->minDamage >= damage) return;
    showHit();
    OnHit(damage, *this);
    if (GameParticlesManager* effects = GameParticlesManager::instance.get())
        effects->showParticle(doll->bloodPrefab, position, Vector3::zero(), nullptr, 3);
    if (doll->partBreakForce >= damage) return;
    // OnHit's listeners have run since the first check, so a part they put on the torn list gets
    // no bone break.
    if (contains(doll->listTearedPart, partName)) return;
    showBone();
    OnBoneBreak(damage, *this);
}

bool DollPart::soundAllowed() const {
    Ref<PlayerPersistentData> data = PlayerPersistentData::instance();
    return data && data->Sound() && doll && doll->allowSound;
}

void DollPart::showHit() {
    setColor(hitColor());
    lerping = hitTime;
    if (hitAudio && soundAllowed()) hitAudio->play();
}

void DollPart::showBone() {
    const std::string& partName = gameObject().name();
    // Slow motion comes only with the first break of a vital part. Damage calls this before
    // OnBoneBreak, so a listener that records the break cannot suppress it.
    if (isVital(partName) && doll && !contains(doll->listBreakPart, partName) && GameTimeManager::instance)
        GameTimeManager::instance->slowTime(boneShowTime);
    // Without the stop, an earlier routine would hide the bone too soon: after breaks at 0 and 0.3
    // seconds it would vanish at 0.5 instead of 0.8.
    stopRoutine(boneRoutine_);
    boneRoutine_ = startRoutine(coroShowBone());
    if (boneBreakAudio && soundAllowed()) boneBreakAudio->play();
}

Routine DollPart::coroShowBone() {
    if (boneSpite) boneSpite->setActive(true);
    co_await waitSeconds(boneShowTime);
    if (boneSpite) boneSpite->setActive(false);
}

Color DollPart::hitColor() { return GamePalette::color("damage"); }

void DollPart::setColor(Color color) {
    for (const Ref<SpriteRenderer>& sprite : listSprite)
        if (sprite && sprite->gameObject().name() != "rrr") sprite->setColor(color);
}

void DollPart::SetSpring(float spring, float damper, float angle) {
    if (!partHingeJoint) return;
    partHingeJoint->setSpring(JointSpring{spring, damper, angle});
    partHingeJoint->setUseSpring(true);
}

void DollPart::SetSpring(float spring, float damper) {
    if (!partHingeJoint) return;
    SetSpring(spring, damper, partHingeJoint->angle());
}

void DollPart::IgnoreCollider(Collider& other) {
    if (doll) doll->IngnoreCollider(other);
}

void DollPart::ChangePitch(float pitch) {
    if (boneBreakAudio) boneBreakAudio->setPitch(pitch);
    if (hitAudio) hitAudio->setPitch(pitch);
}

void DollPart::update() {
    // A broken joint is noticed by its reference turning empty; setting teared before the event
    // makes OnTear fire once.
    if (!partHingeJoint && !teared) {
        teared = true;
        OnTear(*this);
        if (GameParticlesManager* effects = GameParticlesManager::instance.get();
            effects && connected && doll)
            effects->showTearParticle(doll->bloodTearPrefab, *connected);
    }
    if (lerping > 0) {
        lerping -= Time::deltaTime();
        // Runs from 1 to 0: with 0.5 of the 2 seconds left, a quarter of the hit colour remains.
        // The clamp turns a last step below zero into exactly baseColor.
        float t = std::clamp(lerping / hitTime, 0.0f, 1.0f);
        setColor(Color::lerp(baseColor, hitColor(), t));
    }
}

} // namespace sd
