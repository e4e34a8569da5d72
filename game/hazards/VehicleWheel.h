#pragma once

#include "game/hazards/VehiclePart.h"

namespace sd {

class HingeJoint;

// A vehicle piece whose hinge is driven by a motor while the engine runs.
class VehicleWheel : public VehiclePart {
public:
    /// The hinge on the wheel's object, taken on creation.
    Ref<HingeJoint> wheelHingeJoint;

    static void reflect(Fields<VehicleWheel>&) {}

    // Free-spinning motor at targetVelocity × amount with force × amount.
    void startWheel(float targetVelocity, float force, float amount);
    void stopWheel();

    void awake() override;
};

} // namespace sd
