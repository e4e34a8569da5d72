#pragma once

#include "engine/math/Vector.h"
#include "game/core/GameTypes.h"

namespace sd {

class ObjectChildren;

// One placed object of a player's map: an entry of "/LevelEditorMap<id>.json". The k-th record of a map
// has idObject k. A deleted object stays as a tombstone: idObject kept, everything else zero, which is
// what a default record holds.
struct ObjectMapInfo {
    /// Id inside its map: 1 for the first object ever placed, then 2, 3, ...; never reused.
    int idObject = 0;
    /// Kind of object: the index of its editor template and of its play template "Item/Item<index>".
    int idClassified = 0;
    /// False once the object has been deleted.
    bool isExist = false;
    /// Which transform fields carry data.
    ObjectMap objectmap = ObjectMap::NONE_SCALE_ROTATE;
    /// World position of the root.
    Vector3 posObject;
    /// Local Euler angles of the root, degrees.
    Vector3 rotObject;
    /// Local scale of the scaled part; (1, 1, 1) when the object has none.
    Vector3 scaleObject;
    /// Local position of the scale pivot.
    Vector3 posParent;
    /// Local positions of the six handle points.
    Vector3 posChild1, posChild2, posChild3, posChild4, posChild5, posChild6;
    /// Spin direction of a saw: its sign is the direction.
    int sawRotate = 0;
    /// Spin factor of a fan: its motor's target speed is this times 300.
    int quatRotate = 0;

    void SetData(const ObjectMapInfo& other) { *this = other; }
    // Takes the transform fields and the two spin fields from an editor object; the caller sets the ids,
    // isExist and objectmap.
    void SetTransformObject(const ObjectChildren& children);

    // The stored members, in file order.
    template <typename Self, typename Visit> static void fields(Self& self, Visit&& visit) {
        visit("idObject", self.idObject);
        visit("idClassified", self.idClassified);
        visit("isExist", self.isExist);
        visit("objectmap", self.objectmap);
        visit("posObject", self.posObject);
        visit("rotObject", self.rotObject);
        visit("scaleObject", self.scaleObject);
        visit("posParent", self.posParent);
        visit("posChild1", self.posChild1);
        visit("posChild2", self.posChild2);
        visit("posChild3", self.posChild3);
        visit("posChild4", self.posChild4);
        visit("posChild5", self.posChild5);
        visit("posChild6", self.posChild6);
        visit("sawRotate", self.sawRotate);
        visit("quatRotate", self.quatRotate);
    }

    bool operator==(const ObjectMapInfo&) const = default;
};

} // namespace sd
