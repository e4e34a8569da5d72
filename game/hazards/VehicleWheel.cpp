/*
 * Turns launch power into a hinge motor on a wheel and switches it off again; a wheel without a
 * hinge ignores both calls.
 */
#include "game/hazards/VehicleWheel.h"

#include "engine/physics/HingeJoint.h"
#include "engine/scene/ComponentRegistry.h"

namespace sd {

SD_COMPONENT(VehicleWheel);

void VehicleWheel::awake() { wheelHingeJoint = Ref<HingeJoint>(getComponent<HingeJoint>()); }

void VehicleWheel::startWheel(float targetVelocity, float force, float amount) {
    if (!wheelHingeJoint) return;
    JointMotor motor;
    // Power scales speed and torque alike: at 0.5, a target of -1000 and a force of 200 become
    // -500 and 100.
    motor.targetVelocity = targetVelocity * amount;
    motor.force = force * amount;
    motor.freeSpin = true;
    wheelHingeJoint->setMotor(motor);
    wheelHingeJoint->setUseMotor(true);
}

void VehicleWheel::stopWheel() {
    if (wheelHingeJoint) wheelHingeJoint->setUseMotor(false);
}

} // namespace sd
