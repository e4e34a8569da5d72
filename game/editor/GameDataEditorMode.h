#pragma once

#include "game/editor/ItemPlus.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/ObjectMapInfo.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace sd {

// The storage of the player's maps in the data directory, and the map the editor and the gameplay scene
// share.
//
// Files: the map index "/LevelEditor.json", each map's objects "/LevelEditorMap<id>.json", the bonus-item
// unlocks "/LevelItemPlusEditor.json" and each map's screenshot "/ScreenShotLevel<id>.png". Every write
// reads the whole file and replaces it atomically. A missing file reads as an empty list. A damaged one
// is copied to "<name>.corrupt" (or ".corrupt2", ...) before anything can overwrite it, logged, and read
// as the records that survived; a file that cannot be read at all is never overwritten.
class GameDataEditorMode {
public:
    GameDataEditorMode() = delete;

    /// The map being edited or played; set by the editor and the map list, for this process only.
    static inline int id_level_current = 0;
    /// Set when a played map is left for the editor, which then reopens it once.
    static inline bool isBackToLevelCurrent = false;
    /// Pose sets drawn from while a player's map is played.
    static constexpr std::array<std::string_view, 12> prefixPoseNotDefault{
        "ArmoredCar", "Ball",      "Bicycle", "Canon",     "FashionCar", "FireworksMissile",
        "Motorbike",  "NoVehicle", "OldCar",  "SchoolBus", "SportBike",  "UFO"};

    // The id the next new map receives ("Level Editor Current", from 1). Should the stored counter be
    // gone (a preference store started afresh), it continues after the highest id in the map index, so
    // a new map never takes over an existing one's files.
    static int levelCurrent();
    static void setLevelCurrent(int value);
    // 1 once the example map has been added to the player's maps ("Example Map").
    static int isLoadMapExample();
    static void setIsLoadMapExample(int value);

    static std::vector<LevelEditor> GetLevelEditor();
    static std::vector<ObjectMapInfo> GetLevelEditorMap(int level);
    static std::vector<ItemPlus> GetLevelItemPlusEditor();

    // Update or append by key: the first record with the same id (map id, object id within the map, map
    // id of the unlock) is overwritten in place, otherwise the record goes to the end. A map or object
    // record is taken whole; an unlock record gives only its three flags.
    static void WriteLevelEditor(const LevelEditor& level);
    static void WriteLevelMapEditor(const ObjectMapInfo& obj, int level);
    static void WriteLevelItemPlusEditor(const ItemPlus& item);
    // Stores many object records into map `level`'s file with one read and one write; the file ends up as
    // one WriteLevelMapEditor per record, in order, would leave it.
    static void WriteLevelMapEditorBatch(const std::vector<ObjectMapInfo>& objects, int level);

    // Replace a file's whole list.
    static void WriteLevelEditorData(const std::vector<LevelEditor>& list);
    static void WriteLevelEditorMapData(const std::vector<ObjectMapInfo>& list, int level);
    static void WriteLevelEditorDataItemPlus(const std::vector<ItemPlus>& list);

    // Removes map `level`'s object file and screenshot; its index entry stays.
    static void DeleteLevelEditorData(int level);

    // The map's screenshot as PNG bytes; nothing when it has none.
    static std::optional<std::vector<std::uint8_t>> ReadScreenShot(int level);
    static bool WriteScreenShot(int level, const std::vector<std::uint8_t>& png);
};

} // namespace sd
