/*
 * Turns the stored records of a player's map into live objects. LoadPrefabInMap clears the
 * previous build, makes one object per existing record under this component's transform, and
 * remembers it in `maps`, which DeleteMap later walks to destroy them. InstancePrefab is a
 * separate path that takes its template from listItems.
 */
#include "game/editor/PrefabMap.h"

#include "engine/physics/HingeJoint.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "game/core/Level.h"
#include "game/editor/GameDataEditorMode.h"

#include <string>

namespace sd {

SD_COMPONENT(PrefabMap);

namespace {

// The idClassified whose records carry a meaningful quatRotate; LoadPrefabInMap sends it to
// driveFan instead of scaling it.
constexpr int fanIndex = 11;

// The fan's motor turns the stored way, at 300 degrees per second per unit of quatRotate.
void driveFan(GameObject& fan, int quatRotate) {
    auto* hinge = fan.getComponentInChildren<HingeJoint>(true);
    if (!hinge) return;
    // The motor is a local copy, so the changes take effect through setMotor. A quatRotate of -1
    // gives a target of -300, and 0 gives a motor that is on with target speed 0.
    JointMotor motor = hinge->motor();
    motor.targetVelocity = float(quatRotate) * 300.f;
    motor.force = 30000.f;
    motor.freeSpin = true;
    hinge->setMotor(motor);
    hinge->setUseMotor(true);
}

} // namespace

void PrefabMap::reflect(Fields<PrefabMap>& f) {
    f.field("level", &PrefabMap::level, "stands for the player's map while it is played")
        .field("listItems", &PrefabMap::listItems, "play templates by index");
}

void PrefabMap::DeleteMap() {
    for (const Ref<GameObject>& object : maps)
        if (object) GameObject::destroy(object.get());
    maps.clear();
}

void PrefabMap::LoadPrefabInMap(int mapId) {
    DeleteMap();
    for (const ObjectMapInfo& record : GameDataEditorMode::GetLevelEditorMap(mapId)) {
        // Tombstones hold zeros apart from their id, so building one would place an object of kind
        // 0 at the origin.
        if (!record.isExist) continue;
        Log::info("Item id {}", record.idClassified);
        const Template* item = Resources::load("Item/Item" + std::to_string(record.idClassified));
        if (!item) continue;
        GameObject* object = instantiate(*item, nullptr, &gameObject().scene());
        if (!object) continue;
        Transform& t = object->transform();
        // Position and angles are set while the object still has no parent, so the record's values
        // are not taken relative to this component. The scale follows after parenting and is local
        // to it.
        t.setPosition(record.posObject);
        t.setLocalEulerAngles(record.rotObject);
        t.setParent(&transform(), true);
        // Kinds 0 and 5 multiply the stored scale: a stored 0.5 becomes 15 for kind 0 and 2.5 for
        // kind 5. Kind 1 and the fan take no scale from the record.
        switch (record.idClassified) {
        case 0:
            t.setLocalScale(record.scaleObject * 30.f);
            break;
        case 1:
            break;
        case 5:
            t.setLocalScale(record.scaleObject * 5.f);
            break;
        case fanIndex:
            driveFan(*object, record.quatRotate);
            break;
        default:
            t.setLocalScale(record.scaleObject);
            break;
        }
        maps.push_back(Ref<GameObject>(object));
    }
}

// The new object gets no parent and is not added to `maps`, so DeleteMap leaves it alone and its
// removal is up to the caller. An index outside listItems or an empty entry gives null.
GameObject* PrefabMap::InstancePrefab(int id, Vector3 position, Vector3 scale, Vector3 rotate) {
    if (id < 0 || std::size_t(id) >= listItems.size() || !listItems[std::size_t(id)]) {
        Log::warn("no play template {}", id);
        return nullptr;
    }
    GameObject* object = instantiate(*listItems[std::size_t(id)].get(), nullptr, &gameObject().scene());
    if (!object) return nullptr;
    object->transform().setPosition(position);
    object->transform().setLocalEulerAngles(rotate);
    object->transform().setLocalScale(scale);
    return object;
}

} // namespace sd
