#pragma once

#include "engine/scene/Fields.h"
#include "game/core/InstantiateObject.h"

#include <string>
#include <vector>

namespace sd {

class AudioSource;
class Doll;
class VehiclePart;
class VehicleWheel;

// A ride for the doll: a template of rigid pieces on breakable joints, some of them motor-driven wheels.
// The doll takes the pose set named by `prefix` on it, grips it at the launch and starts its engine.
// Part components are added on creation, so templates never list them.
class Vehicle : public InstantiateObject {
public:
    /// Every rigid piece of the tree (except those tagged "CustomItem"), built on creation; the first is
    /// the part to push and carries the engine sound.
    std::vector<Ref<VehiclePart>> parts;
    /// The wheel parts, collected when the engine starts.
    std::vector<Ref<VehicleWheel>> wheels;
    /// The looping engine sound on the first part's object, when there is one.
    Ref<AudioSource> engineAudio;
    /// Break limits of every part's joint.
    float breakForce = 0;
    float breakTorque = 0;
    /// Wheel motor target (degrees per second; negative rolls rightwards) and torque at full power.
    float targetVelocity = 0;
    float force = 0;
    /// The pose set in which the doll rides this vehicle.
    std::string prefix;
    /// Part joints broken in this attempt.
    int totalBreaks = 0;
    /// Multiplier of the doll's grip strength on this vehicle.
    int holdMultiple = 1;
    /// Clip of the engine sound.
    std::string vehicleEngine;
    /// Two child sound sources, hit then crash; every part gets a copy.
    TemplateRef vehicleAudioPrefab;
    /// The engine is on.
    bool running = false;
    /// Seconds the engine has run; drives the engine pitch.
    float timeRun = 0;
    /// False: no vehicle sound at all (the menu's background).
    bool allowSound = true;

    static void reflect(Fields<Vehicle>& f);

    // Called once per attempt by the doll that has just gripped it, with the launch power in [0, 1].
    virtual void startEngine(float amount, Doll& d);
    // Wheel motors off, engine sound off; the pieces go on under physics alone.
    void stopEngine();
    VehiclePart* PartToPush() const;
    // Hit and crash sounds follow the game-time factor; the engine sound does not.
    void OnGameTimeChange(float factor);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // The player's Sound setting is on and this vehicle may sound.
    bool soundAllowed() const;

protected:
    // Every part directly under the vehicle's object and dynamic; wheels are collected when asked.
    void releaseParts(bool collectWheels);
};

} // namespace sd
