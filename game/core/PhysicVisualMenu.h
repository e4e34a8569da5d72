#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <vector>

namespace sd {

class Doll;
class Vehicle;

// The menu's background: a doll riding a random vehicle at four times normal speed, without a player.
// It is scenery: once the doll has come to rest (or the ride has run long), a fresh ride of `ridePrefab`
// takes its place, on a vehicle picked anew.
class PhysicVisualMenu : public Component {
public:
    Ref<Doll> doll;
    /// The vehicle made at start.
    Ref<Vehicle> vehicle;
    /// Vehicles to pick from, each equally likely.
    std::vector<TemplateRef> spawnableVehiclePrefabs;
    /// The ride that replaces this one; none keeps this one for good.
    TemplateRef ridePrefab;
    /// Real seconds the doll must stay below restSpeed to count as at rest.
    float restSeconds = 1.5f;
    /// World units per second.
    float restSpeed = 1;
    /// Real seconds after which a ride is replaced however it moves.
    float longestRide = 12;

    static void reflect(Fields<PhysicVisualMenu>& f);

    void startSimulate();
    // One real-time step of `dt` seconds with the doll moving at `speed`: whether the ride is over.
    bool rideOver(float speed, float dt);

    void start() override;
    void update() override;

private:
    float restFor_ = 0, rodeFor_ = 0;
    bool replaced_ = false;
};

} // namespace sd
