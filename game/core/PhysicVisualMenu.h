#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <vector>

namespace sd {

class Doll;
class Vehicle;

// The menu's background: a doll riding a random vehicle at four times normal speed, without a player.
class PhysicVisualMenu : public Component {
public:
    Ref<Doll> doll;
    /// The vehicle made at start.
    Ref<Vehicle> vehicle;
    /// Vehicles to pick from, each equally likely.
    std::vector<TemplateRef> spawnableVehiclePrefabs;

    static void reflect(Fields<PhysicVisualMenu>& f);

    void startSimulate();

    void start() override;
};

} // namespace sd
