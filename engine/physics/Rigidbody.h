#pragma once

#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <cstdint>
#include <optional>
#include <vector>

class b2Body;

namespace sd {

class Collider;
class PhysicsWorld;

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
SD_ENUM_NAMES(RigidbodyInterpolation, None, Interpolate, Extrapolate)
enum class CollisionDetectionMode { Discrete, Continuous };
SD_ENUM_NAMES(CollisionDetectionMode, Discrete, Continuous)

// Bit flags of Rigidbody::constraints.
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 2;
inline constexpr int FreezePositionY = 4;
inline constexpr int FreezePositionZ = 8;
inline constexpr int FreezeRotationX = 16;
inline constexpr int FreezeRotationY = 32;
inline constexpr int FreezeRotationZ = 64;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
// The plane: bodies never leave z or turn about x and y.
inline constexpr int Plane = FreezePositionZ | FreezeRotationX | FreezeRotationY;
} // namespace RigidbodyConstraints

// A simulated body in the x-y plane. Colliders on its object and on descendants without a body of their
// own become its shapes. Angular velocity and maxAngularVelocity are in radians per second (about z);
// rotations elsewhere are degrees. Forces are newtons, torques newton-metres.
class Rigidbody : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float kilograms);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = radiansPerSecond; }
    // Always includes RigidbodyConstraints::Plane.
    int constraints() const { return constraints_ | RigidbodyConstraints::Plane; }
    void setConstraints(int flags);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetection_; }
    void setCollisionDetectionMode(CollisionDetectionMode mode);

    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 radiansPerSecond);

    // World placement of the body; setting it teleports body and transform together.
    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 worldCenterOfMass() const;

    void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    void addTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Pushes away from `centre` at the body's collider point nearest to it, fading linearly from full
    // force there to nothing at `radius` (radius 0: full force everywhere). The centre is taken
    // `upwardsModifier` below itself for the direction, which lifts bodies.
    void addExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // Kinematic moves, reached during the next physics step (contacts push what is in the way).
    void movePosition(Vector3 p);
    void moveRotation(Quaternion q);

    void sleep();
    void wakeUp();
    bool isSleeping() const;

    static void reflect(Fields<Rigidbody>& f);

    // Engine side.
    b2Body* body() { return ensureBody(); }
    void attachCollider(Collider& c);
    void detachCollider(Collider& c);
    // Before the step: follow the transform where it was moved by hand, apply kinematic moves and
    // frozen axes. After the step: write the transform back.
    // Returns true when the transform had been moved by hand.
    bool prepareStep(float dt);
    bool finishStep();
    void markSynced();
    // Recomputes the fixtures' density so that the body weighs `mass`.
    void applyMass();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    b2Body* ensureBody();
    void destroyBody();
    void followTransform();
    void writeTransform();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float maxAngularVelocity_ = 7;
    int constraints_ = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetection_ = CollisionDetectionMode::Discrete;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider*> colliders_;
    std::uint64_t syncedStamp_ = 0;
    Vector3 tilt_; // euler x and y of the transform, kept when the body writes its rotation
    std::optional<Vector3> moveTarget_;
    std::optional<float> moveAngle_;
    bool written_ = false; // the last finishStep wrote the transform
    Vector3 heldPosition_; // for frozen position axes
};

} // namespace sd
