#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Event.h"
#include "engine/time/Routine.h"
#include "game/ragdoll/GroundDetector.h"

#include <vector>

namespace sd {

class AudioSource;
class Collider;
class Doll;
class HingeJoint;
class Rigidbody;
class SpriteRenderer;

// One rigid body of a doll: turns contacts into damage, flashes red on a hit, shows its bone when the hit
// breaks it, and notices when its joint has been torn apart.
class DollPart : public GroundDetector {
public:
    /// Damage multiplier of this part, given by the doll.
    float partDamageMulti = 1;
    /// Sprites of the direct children, the bone picture left out.
    std::vector<Ref<SpriteRenderer>> listSprite;
    /// The bone picture: a direct child whose name contains "bone"; hidden in the template.
    Ref<GameObject> boneSpite;
    /// Holds this part to another; none for the hip.
    Ref<HingeJoint> partHingeJoint;
    Ref<AudioSource> hitAudio;
    Ref<AudioSource> boneBreakAudio;
    Ref<Doll> doll;
    Ref<Rigidbody> rigidbody;
    /// Game seconds the bone stays shown.
    static constexpr float boneShowTime = 0.5f;
    /// Seconds the hit colour takes to fade back.
    static constexpr float hitTime = 2;
    // The damage tint of the palette in use (a colour-blind-safe one keeps it apart from every doll colour).
    static Color hitColor();
    Color baseColor = Color::white();
    /// Seconds left of the hit-colour fade.
    float lerping = 0;
    /// Torn off, or without a joint to tear.
    bool teared = true;
    /// The part at the other end of the hinge joint: it stays on the body when this one is torn off.
    Ref<DollPart> connected;

    Event<int, DollPart&> OnHit;
    Event<int, DollPart&> OnBoneBreak;
    Event<DollPart&> OnTear;

    static void reflect(Fields<DollPart>&) {}

    // Damage up to which the owning doll ignores a hit.
    int minDamage() const;

    // Child 0 of `audioObject` sounds the hits, child 1 the bone breaks.
    void setAudioComponent(GameObject& audioObject);
    void setPart(Doll& owner, float damageMultiplier, Color color, int orderInLayer, int jointBreakForce);
    void Damage(int damage, Vector3 position);
    void showHit();
    void showBone();
    Routine coroShowBone();
    // Colours every sprite of listSprite except those named "rrr".
    void setColor(Color color);
    // A hinge spring toward `angle` degrees; nothing without a hinge joint.
    void SetSpring(float spring, float damper, float angle);
    // A hinge spring holding the joint's current angle.
    void SetSpring(float spring, float damper);
    void IgnoreCollider(Collider& other);
    void ChangePitch(float pitch);

    void awake() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;

private:
    bool soundAllowed() const;
    RoutineId boneRoutine_ = 0;
};

} // namespace sd
