#pragma once

#include "game/ragdoll/GroundDetector.h"

namespace sd {

class Rigidbody;
class Vehicle;

// One rigid piece of a vehicle; as a ground detector it lets a doll standing on it reach the ground.
class VehiclePart : public GroundDetector {
public:
    Ref<Vehicle> vehicle;
    Ref<Rigidbody> rigidbody;

    static void reflect(Fields<VehiclePart>&) {}

    void awake() override;
};

} // namespace sd
