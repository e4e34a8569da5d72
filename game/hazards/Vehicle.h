#pragma once

#include "engine/scene/Fields.h"
#include "game/core/InstantiateObject.h"

#include <string>
#include <vector>

namespace sd {

class Doll;
class VehiclePart;

// A ride for the doll: a template of rigid pieces. The doll takes the pose set named by `prefix` on it and
// grips it at the launch, then starts its engine.
class Vehicle : public InstantiateObject {
public:
    /// Every rigid piece of the tree (except those tagged "CustomItem"), built on creation.
    std::vector<Ref<VehiclePart>> parts;
    /// The pose set in which the doll rides this vehicle.
    std::string prefix;
    /// Piece joints broken in this attempt.
    int totalBreaks = 0;
    /// Multiplier of the doll's grip strength on this vehicle.
    int holdMultiple = 1;
    /// False: no vehicle sound at all (the menu's background).
    bool allowSound = true;
    /// The engine is on.
    bool running = false;

    static void reflect(Fields<Vehicle>& f);

    // Called once per attempt by the doll that has just gripped it, with the launch power in [0, 1].
    virtual void startEngine(float amount, Doll& d);
    void stopEngine();
    VehiclePart* PartToPush() const;

    void awake() override;
};

} // namespace sd
