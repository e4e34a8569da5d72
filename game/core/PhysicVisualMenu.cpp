/*
 * Stages a ride that needs no input. start places the doll, makes a random vehicle, silences both,
 * loads a matching pose and schedules the launch; startSimulate then speeds up time and sets the
 * doll off. A missing doll ends it at once, while a missing vehicle only means going on foot. The
 * time scale is global and stays until something sets it again.
 */
#include "game/core/PhysicVisualMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "game/hazards/Vehicle.h"
#include "game/ragdoll/Doll.h"

namespace sd {

SD_COMPONENT(PhysicVisualMenu);

namespace {
constexpr Vector3 ridePosition{-80, -15, 0};
constexpr float menuTimeScale = 4; // the background ride runs four times as fast
} // namespace

void PhysicVisualMenu::reflect(Fields<PhysicVisualMenu>& f) {
    f.field("doll", &PhysicVisualMenu::doll, "the doll placed in the menu scene")
        .field("spawnableVehiclePrefabs", &PhysicVisualMenu::spawnableVehiclePrefabs, "vehicle templates");
}

void PhysicVisualMenu::start() {
    if (!doll) {
        Log::warn("The menu's background ride has no doll");
        return;
    }
    doll->transform().setLocalPosition(ridePosition);
    doll->allowSound = false;
    std::string poseSet = "NoVehicle";
    if (spawnableVehiclePrefabs.empty()) {
        Log::warn("The menu's background ride has no vehicles; the doll goes on foot");
    } else {
        // Relies on the integer range leaving out its upper end: with three vehicles the index is
        // 0, 1 or 2.
        const TemplateRef& pick =
            spawnableVehiclePrefabs[std::size_t(Random::range(0, int(spawnableVehiclePrefabs.size())))];
        if (const Template* tmpl = pick.get()) {
            GameObject* made = instantiate(*tmpl, &transform());
            made->transform().setLocalPosition(ridePosition);
            vehicle = Ref<Vehicle>(made->getComponent<Vehicle>());
        }
        // Empty both when the template could not be had and when what it made has no Vehicle, so
        // the two cases share one fallback.
        if (vehicle) {
            vehicle->allowSound = false;
            for (AudioSource* sound : vehicle->gameObject().getComponentsInChildren<AudioSource>(true))
                sound->stop();
            poseSet = vehicle->prefix;
            if (doll->pushStart) doll->pushStart->setActive(false); // the launch marker is for on foot
        } else {
            Log::warn("Vehicle template '{}' has no vehicle; the doll goes on foot", pick.path);
        }
    }
    // Waits until the vehicle is settled, because the vehicle's prefix names the pose set.
    doll->loadPose(poseSet, 0);
    invoke([this] { startSimulate(); }, 0.1f);
}

void PhysicVisualMenu::startSimulate() {
    Time::setTimeScale(menuTimeScale);
    // The doll is tested again because this runs after a delay; on foot the vehicle passed is
    // null.
    if (doll) doll->StartSimulate(Random::range(0.8f, 1.f), vehicle.get());
}

} // namespace sd
