#include "game/hazards/Vehicle.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/hazards/VehiclePart.h"

namespace sd {

SD_COMPONENT(Vehicle);

void Vehicle::reflect(Fields<Vehicle>& f) {
    f.inherit<InstantiateObject>()
        .field("prefix", &Vehicle::prefix, "pose set of the doll riding it")
        .field("holdMultiple", &Vehicle::holdMultiple, "grip strength multiplier")
        .field("allowSound", &Vehicle::allowSound);
}

void Vehicle::awake() {
    parts.clear();
    for (Rigidbody* body : gameObject().getComponentsInChildren<Rigidbody>(true)) {
        if (body->gameObject().compareTag("CustomItem")) continue;
        auto& part = body->gameObject().addComponent<VehiclePart>();
        part.vehicle = Ref<Vehicle>(*this);
        parts.emplace_back(part);
    }
}

void Vehicle::startEngine(float /*amount*/, Doll& /*d*/) {
    for (const Ref<VehiclePart>& part : parts) {
        if (!part) continue;
        if (&part->gameObject() != &gameObject()) part->transform().setParent(&transform());
        if (part->rigidbody) part->rigidbody->setIsKinematic(false);
    }
    running = true;
}

void Vehicle::stopEngine() { running = false; }

VehiclePart* Vehicle::PartToPush() const { return parts.empty() ? nullptr : parts.front().get(); }

} // namespace sd
