/*
 * Runs one background ride from set-up to replacement. start places the doll, makes a vehicle
 * under this object, loads the matching pose and schedules startSimulate, which speeds up time and
 * sets the doll going. Meanwhile update feeds the doll's speed to rideOver; once that reports the
 * end, a new ride is made from ridePrefab and this object is destroyed, so its timers serve a
 * single ride.
 */
#include "game/core/PhysicVisualMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "game/hazards/Vehicle.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"

namespace sd {

SD_COMPONENT(PhysicVisualMenu);

namespace {
constexpr Vector3 ridePosition{-80, -15, 0};
constexpr float menuTimeScale = 4; // the background ride runs four times as fast
} // namespace

void PhysicVisualMenu::reflect(Fields<PhysicVisualMenu>& f) {
    f.field("doll", &PhysicVisualMenu::doll, "the doll placed in the menu scene")
        .field("spawnableVehiclePrefabs", &PhysicVisualMenu::spawnableVehiclePrefabs, "vehicle templates")
        .field("ridePrefab", &PhysicVisualMenu::ridePrefab, "the ride that replaces this one")
        .field("restSeconds", &PhysicVisualMenu::restSeconds, "real seconds at rest before a new ride")
        .field("restSpeed", &PhysicVisualMenu::restSpeed, "world units per second")
        .field("longestRide", &PhysicVisualMenu::longestRide, "real seconds before a new ride at the latest");
}

void PhysicVisualMenu::start() {
    if (!doll) {
        Log::warn("The menu's background ride has no doll");
        return;
    }
    doll->transform().setLocalPosition(ridePosition);
    doll->allowSound = false;
    // Stands unless a vehicle is found, so each failure below still leaves the doll a pose to
    // load.
    std::string poseSet = "NoVehicle";
    if (spawnableVehiclePrefabs.empty()) {
        Log::warn("The menu's background ride has no vehicles; the doll goes on foot");
    } else {
        const TemplateRef& pick =
            spawnableVehiclePrefabs[std::size_t(Random::range(0, int(spawnableVehiclePrefabs.size())))];
        if (const Template* tmpl = pick.get()) {
            GameObject* made = instantiate(*tmpl, &transform());
            made->transform().setLocalPosition(ridePosition);
            vehicle = Ref<Vehicle>(made->getComponent<Vehicle>());
        }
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
    doll->loadPose(poseSet, 0);
    invoke([this] { startSimulate(); }, 0.1f);
}

bool PhysicVisualMenu::rideOver(float speed, float dt) {
    rodeFor_ += dt;
    // A single step at or above restSpeed puts the rest timer back to zero. With restSeconds 1.5
    // and steps of 0.5, the run slow, slow, fast, slow, slow, slow ends the ride at the sixth
    // step.
    restFor_ = speed < restSpeed ? restFor_ + dt : 0;
    return restFor_ >= restSeconds || rodeFor_ >= longestRide;
}

void PhysicVisualMenu::update() {
    if (replaced_ || !ridePrefab.get() || !doll) return;
    DollPart* spine = doll->findPart("Spine");
    Rigidbody* body = spine ? spine->getComponent<Rigidbody>() : nullptr;
    // Without a spine or a body on it the speed counts as 0, so the ride passes for resting and
    // ends after restSeconds.
    float speed = body ? body->velocity().magnitude() : 0;
    if (!rideOver(speed, Time::unscaledDeltaTime())) return;
    // Set first, so that no later update makes a second ride while this object is still around.
    replaced_ = true;
    GameObject* next = instantiate(*ridePrefab.get(), transform().parent(), &gameObject().scene());
    if (next) {
        next->transform().setLocalPosition(transform().localPosition());
        next->setName(gameObject().name());
    }
    // Comes last, because the new ride copies its position and name from this object.
    GameObject::destroy(gameObject());
}

void PhysicVisualMenu::startSimulate() {
    // update measures in unscaled time, so this does not shorten restSeconds or longestRide.
    Time::setTimeScale(menuTimeScale);
    if (doll) doll->StartSimulate(Random::range(0.8f, 1.f), vehicle.get());
}

} // namespace sd
