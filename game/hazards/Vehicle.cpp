/*
 * Builds a rideable vehicle out of its template's rigid pieces and runs its engine. awake() gives
 * the pieces part components and sound sources, start() passes the break limits to the parts and
 * subscribes to game-time changes, and startEngine() frees the pieces and drives the wheels until
 * stopEngine(). The parts list made in awake() underlies the rest, and its first entry doubles as
 * the push target and the place of the engine sound. A state dump reports the controller's current
 * vehicle.
 */
#include "game/hazards/Vehicle.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/StateDump.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "game/core/GameController.h"
#include "game/core/GameTimeManager.h"
#include "game/core/WorldBox.h"
#include "game/hazards/VehicleWheel.h"
#include "game/progress/PlayerPersistentData.h"

#include <algorithm>

namespace sd {

SD_COMPONENT(Vehicle);

namespace {

Json dumpCurrentVehicle() {
    Vehicle* v = GameController::instance ? GameController::instance->currentVehicle.get() : nullptr;
    if (!v) return Json();
    // Parts without a joint, and empty references, are left out of the count.
    int joined = int(std::count_if(v->parts.begin(), v->parts.end(),
                                   [](const Ref<VehiclePart>& p) { return p && p->partJoint; }));
    return Json{{"id", v->id},
                {"running", v->running},
                {"totalBreaks", v->totalBreaks},
                {"partsJoined", joined},
                {"box", WorldBox::json(WorldBox::solidColliders(v->gameObject()))}};
}

// Present in every dump, null while the controller has no vehicle.
const bool dumpRegistered = (StateDump::add("vehicle", dumpCurrentVehicle), true);

} // namespace

void Vehicle::reflect(Fields<Vehicle>& f) {
    f.inherit<InstantiateObject>()
        .field("breakForce", &Vehicle::breakForce, "newtons, every part joint")
        .field("breakTorque", &Vehicle::breakTorque, "newton-metres, every part joint")
        .field("targetVelocity", &Vehicle::targetVelocity, "wheel motor at full power, degrees per second")
        .field("force", &Vehicle::force, "wheel motor torque at full power")
        .field("prefix", &Vehicle::prefix, "pose set of the doll riding it")
        .field("holdMultiple", &Vehicle::holdMultiple, "grip strength multiplier")
        .field("vehicleEngine", &Vehicle::vehicleEngine, "engine sound clip")
        .names(NameKind::Sound)
        .field("vehicleAudioPrefab", &Vehicle::vehicleAudioPrefab, "hit and crash sources per part")
        .field("allowSound", &Vehicle::allowSound);
}

void Vehicle::awake() {
    parts.clear();
    for (Rigidbody* body : gameObject().getComponentsInChildren<Rigidbody>(true)) {
        GameObject& piece = body->gameObject();
        if (piece.compareTag("CustomItem")) continue;
        // The name decides the type: a piece called "FrontWheel" becomes a VehicleWheel and can be
        // driven, while "frontwheel" becomes a plain part, as the match is case-sensitive.
        VehiclePart& part = piece.name().find("Wheel") != std::string::npos
                                ? piece.addComponent<VehicleWheel>()
                                : piece.addComponent<VehiclePart>();
        parts.emplace_back(part);
        if (const Template* audio = vehicleAudioPrefab.get()) {
            if (GameObject* copy = instantiate(*audio, &piece.transform())) part.setAudioComponent(*copy);
        } else if (!vehicleAudioPrefab.path.empty()) {
            Log::warn("Vehicle '{}' has no audio template '{}'", gameObject().name(),
                      vehicleAudioPrefab.path);
        }
    }
    if (parts.empty() || !allowSound) return;
    // getComponent looks at the first part's own object, so the template copies attached beneath
    // it are not taken for the engine; without a source there the engine stays silent.
    engineAudio = Ref<AudioSource>(parts.front()->getComponent<AudioSource>());
    if (!engineAudio) return;
    engineAudio->setClip(vehicleEngine);
    Ref<PlayerPersistentData> data = PlayerPersistentData::instance();
    if (data && data->Sound()) engineAudio->play();
}

void Vehicle::start() {
    for (const Ref<VehiclePart>& part : parts)
        if (part) part->setVehiclePart(breakForce, breakTorque, *this);
    // Subscribed with this as the key, which onDestroy() uses to remove it; a listener left behind
    // would call into a destroyed vehicle.
    if (GameTimeManager::instance)
        GameTimeManager::instance->OnGameTimeChange.add(this, [this](float f) { OnGameTimeChange(f); });
}

void Vehicle::onDestroy() {
    if (GameTimeManager::instance) GameTimeManager::instance->OnGameTimeChange.remove(this);
}

void Vehicle::update() {
    if (!engineAudio || !running) return;
    timeRun += Time::deltaTime();
    // Pitch climbs by one per second from 1: after 2.5 seconds it is 3.5, and from 4 seconds on it
    // stays at 5.
    engineAudio->setPitch(std::clamp(timeRun + 1, 0.0f, 5.0f));
}

void Vehicle::releaseParts(bool collectWheels) {
    for (const Ref<VehiclePart>& part : parts) {
        if (!part) continue;
        // A part can sit on the vehicle's own object, which must not become its own parent.
        if (&part->gameObject() != &gameObject()) part->transform().setParent(&transform());
        if (part->rigidbody) part->rigidbody->setIsKinematic(false);
        // Wheels are appended without clearing the list, so collecting twice would list, and
        // start, each wheel twice.
        if (auto* wheel = dynamic_cast<VehicleWheel*>(part.get()); wheel && collectWheels)
            wheels.emplace_back(*wheel);
    }
}

void Vehicle::startEngine(float amount, Doll& /*d*/) {
    // This call fills wheels, so it has to come before the loop that starts them.
    releaseParts(true);
    for (const Ref<VehicleWheel>& wheel : wheels)
        if (wheel) wheel->startWheel(targetVelocity, force, amount);
    running = true;
}

void Vehicle::stopEngine() {
    for (const Ref<VehicleWheel>& wheel : wheels)
        if (wheel) wheel->stopWheel();
    if (engineAudio) engineAudio->stop();
    running = false;
}

// Null when awake() found no piece to list, so callers have to check.
VehiclePart* Vehicle::PartToPush() const { return parts.empty() ? nullptr : parts.front().get(); }

void Vehicle::OnGameTimeChange(float factor) {
    for (const Ref<VehiclePart>& part : parts)
        if (part) part->ChangePitch(factor);
}

bool Vehicle::soundAllowed() const {
    if (!allowSound) return false;
    Ref<PlayerPersistentData> data = PlayerPersistentData::instance();
    return data && data->Sound();
}

} // namespace sd
