/*
 * Decides whether a player's map may be played and, if so, selects it and loads gameplay. The map
 * index supplies the answer, and the choice is passed on through static state in GameData and
 * GameDataEditorMode.
 */
#include "game/editor/MapPlay.h"

#include "engine/platform/Log.h"
#include "game/core/GameData.h"
#include "game/editor/GameDataEditorMode.h"
#include "game/startup/LoadUIAsync.h"

#include <fmt/format.h>

namespace sd {

std::string MapPlay::whyNotPlayable(int id) {
    // The last record with the id decides, as the map list reads it.
    const LevelEditor* found = nullptr;
    // The copy must outlive the loop, since found points into it.
    std::vector<LevelEditor> index = GameDataEditorMode::GetLevelEditor();
    for (const LevelEditor& level : index)
        if (level.id == id) found = &level;
    if (!found) return fmt::format("there is no map {}", id);
    if (found->isDelete) return fmt::format("map {} was deleted", id);
    if (!found->canPlay) return fmt::format("objects of map {} overlap; move them apart and save", id);
    return {};
}

void MapPlay::select(int id) {
    GameData::gameMode = GameMode::EDITOR;
    GameDataEditorMode::id_level_current = id;
}

bool MapPlay::start(int id) {
    if (std::string refused = whyNotPlayable(id); !refused.empty()) {
        Log::warn("Cannot play: {}", refused);
        return false;
    }
    // Selected before loading, so the mode and map id are already set when loading begins.
    select(id);
    if (LoadUIAsync::instance) LoadUIAsync::instance->LoadGameplay();
    return true;
}

} // namespace sd
