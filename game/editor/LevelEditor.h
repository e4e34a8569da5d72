#pragma once

#include "engine/math/Vector.h"
#include "game/core/GameTypes.h"

#include <string>

namespace sd {

// One player's map: an entry of the map index "/LevelEditor.json". The defaults are a new map's values,
// and what a record written by an older version gets for a member it lacks.
struct LevelEditor {
    /// Unique map id, taken from the "Level Editor Current" counter; never reused.
    int id = 0;
    /// Deleted maps keep their entry, marked.
    bool isDelete = false;
    /// Display name.
    std::string name;
    /// Best score reached playing this map.
    long long bestScore = 0;
    /// Index into the doll templates.
    ObjectDoll doll = ObjectDoll::Doll0;
    /// False when placed objects overlapped at the last save: the map list refuses to play it.
    bool canPlay = true;
    /// World position of the doll at the last save, where it starts.
    Vector3 posDoll{0, 20, 0};
    /// Where the editor camera goes when the map is opened.
    Vector3 posCamera{0, 20, -10};

    void SetDataLevel(const LevelEditor& other) { *this = other; }

    // The stored members, in file order.
    template <typename Self, typename Visit> static void fields(Self& self, Visit&& visit) {
        visit("id", self.id);
        visit("isDelete", self.isDelete);
        visit("name", self.name);
        visit("bestScore", self.bestScore);
        visit("doll", self.doll);
        visit("canPlay", self.canPlay);
        visit("posDoll", self.posDoll);
        visit("posCamera", self.posCamera);
    }

    bool operator==(const LevelEditor&) const = default;
};

} // namespace sd
