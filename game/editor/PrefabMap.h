#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <vector>

namespace sd {

class Level;

// Builds a player's map in the gameplay scene from its stored object records, with the play templates
// "Item/Item<index>".
class PrefabMap : public Component {
public:
    /// The level the game controller plays while a player's map is played: spawn points, placers, mission.
    Ref<Level> level;
    /// Play templates by index, for InstancePrefab.
    std::vector<TemplateRef> listItems;
    /// The objects built for the current map.
    std::vector<Ref<GameObject>> maps;

    static void reflect(Fields<PrefabMap>& f);

    // Replaces the objects of a previous build with those of map `mapId`.
    void LoadPrefabInMap(int mapId);
    void DeleteMap();
    GameObject* InstancePrefab(int id, Vector3 position, Vector3 scale, Vector3 rotate);
};

} // namespace sd
