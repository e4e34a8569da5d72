#pragma once

#include "engine/math/Vector.h"
#include "game/ragdoll/GroundDetector.h"

#include <vector>

namespace sd {

class AudioSource;
class Joint;
class Rigidbody;
class SpriteRenderer;
class Vehicle;

// One rigid piece of a vehicle. Its joint breaking scores VEHICLE points and, for a core piece, stops the
// engine; as a ground detector it lets a doll standing on it reach the ground.
class VehiclePart : public GroundDetector {
public:
    Ref<Vehicle> vehicle;
    /// The joint on this object that holds the piece to another, or none.
    Ref<Joint> partJoint;
    Ref<Rigidbody> rigidbody;
    /// Sprites on the direct children.
    std::vector<Ref<SpriteRenderer>> listSprite;
    Ref<AudioSource> hitAudio;
    Ref<AudioSource> crashAudio;
    /// The object above it carries no joint: losing this piece stops the engine.
    bool corePart = false;
    /// Relative contact speed above which a hit sounds.
    float minDamageToSound = 70;

    static void reflect(Fields<VehiclePart>&) {}

    void setVehiclePart(float breakForce, float breakeTorque, Vehicle& v);
    // Takes the hit (child 0) and crash (child 1) sources of a copy of the vehicle's audio template.
    void setAudioComponent(GameObject& audioComponent);
    void setColor(Color c);
    void ChangePitch(float pitch);

    void onCollisionEnter(const Collision& collision) override;
    void onJointBreak(float breakForce) override;

protected:
    // The vehicle's root piece while an unbroken chain of joints holds this piece to it: a rider on the
    // seat of a car whose wheels roll on the ground is not in the air.
    GroundDetector* wholeBody() override;
};

} // namespace sd
