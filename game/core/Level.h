#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "game/progress/UnlockMission.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sd {

class IngameCamera;
class PropPlacer;

// The root of a level template: spawn points, prop placers, unlock mission and the bounds of its
// decorative background pieces.
class Level : public Component {
public:
    /// The level's number (best scores, results, level list).
    int levelID = 0;
    /// Coins to unlock it.
    int price = 0;
    /// Every placer of the level's tree, gathered on creation.
    std::vector<Ref<PropPlacer>> placers;
    /// Where the doll stands on foot.
    Ref<GameObject> noVehicleSpawn;
    /// Where the doll and its vehicle stand.
    Ref<GameObject> vehicleSpawn;
    /// Shown in the level list.
    std::string levelName;
    UnlockMission specialUnlock;
    /// Local x range (minimum, maximum) of the decorative pieces.
    Vector2 xBound{-20, 20};
    /// Local y range (minimum, maximum) of the decorative pieces.
    Vector2 yBound{0, 20};

    /// Every level's ground is drawn in the same dark grey, whatever its template says.
    static constexpr Color groundColor{0.29411766f, 0.29803923f, 0.30588236f, 1};

    static void reflect(Fields<Level>& f);

    bool hasPlacers() const { return !placers.empty(); }
    // The world box around the level's scenery: the walls, ground, floors and hazards that stand still;
    // none without any.
    std::optional<Rect> sceneryBounds() const;
    // The world box of each of the level's top-level pieces that has a body and is neither ground nor a
    // placer: its hazards, as a player reads them.
    std::vector<Rect> hazardBounds() const;

    // Start of an attempt: mission flag, fresh props, and the hazards of the whole scene re-armed.
    void ResetLevel();
    void showPropPlacers();
    void hidePropPlacers();
    void clearProps();
    // The camera's placer points become this level's placers.
    void exportPropPlacers(IngameCamera& ic);

    // What ResetLevel does, scene-wide, to every component registered under `typeName` (destroy stray
    // arrows, re-arm turrets, ...). Hazard classes register themselves from their own source file.
    static bool setResetAction(std::string typeName, std::function<void(Component&)> action);

    void awake() override;
};

} // namespace sd
