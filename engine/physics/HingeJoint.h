#pragma once

#include "engine/physics/Joint.h"

namespace sd {

// Degrees, relative to the angle the bodies had when the joint was made.
struct JointLimits {
    float min = 0;
    float max = 0;
    static void reflect(Fields<JointLimits>& f);
};

// Each step the hinge gets the torque spring * (targetPosition - angle) - damper * relative angular
// velocity, with angles in degrees and velocity in degrees per second.
struct JointSpring {
    float spring = 0;
    float damper = 0;
    float targetPosition = 0;
    static void reflect(Fields<JointSpring>& f);
};

// Drives the hinge toward targetVelocity (degrees per second) with at most `force` newton-metres. With
// freeSpin the motor only accelerates and never brakes.
struct JointMotor {
    float targetVelocity = 0;
    float force = 0;
    bool freeSpin = false;
    static void reflect(Fields<JointMotor>& f);
};

// Lets this body turn about the anchor relative to the connected body (b2RevoluteJoint).
class HingeJoint : public Joint {
public:
    // Degrees this body has turned counter-clockwise relative to the connected body since the joint was
    // made; 0 before the first physics step.
    float angle() const;
    // Degrees per second.
    float velocity() const;

    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on) { useLimits_ = on; }
    JointLimits limits() const { return limits_; }
    void setLimits(JointLimits limits);
    bool useSpring() const { return useSpring_; }
    void setUseSpring(bool on);
    JointSpring spring() const { return spring_; }
    void setSpring(JointSpring spring);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on) { useMotor_ = on; }
    JointMotor motor() const { return motor_; }
    void setMotor(JointMotor motor) { motor_ = motor; }

    static void reflect(Fields<HingeJoint>& f);

protected:
    b2Joint* create(b2World& world, const Frames& frames) override;
    void applySettings() override;

private:
    bool useLimits_ = false;
    JointLimits limits_;
    bool useSpring_ = false;
    JointSpring spring_;
    bool useMotor_ = false;
    JointMotor motor_;
};

} // namespace sd
