/*
 * Numbers the shared enumerations from zero without gaps, which lets several name functions use
 * the value directly as an index into a table of words. Enumerator order, the SD_ENUM_NAMES lists
 * and those tables therefore have to change together.
 */
#pragma once

// The enumerations every subsystem of the game shares, with their stored numbers, and their names for
// logs and state dumps (and, through SD_ENUM_NAMES, for templates).

#include "engine/scene/EnumNames.h"

#include <string_view>

namespace sd {

// PAUSE is a state of its own, so the state it interrupts has to be kept elsewhere.
enum class GAMESTATE {
    JUST_LOADED = 0,
    PREGAME_READY = 1,
    PREGAME_PROPS = 2,
    SIMULATING = 3,
    POSTGAME = 4,
    PAUSE = 5
};
enum class SCORE_TYPE { DAMAGE = 0, AIR = 1, FLIP = 2, BONEBREAK = 3, VEHICLE = 4, DISMEMBER = 5 };
enum class DOLL_SIMULATE_STATE { ON_VEHICLE = 0, GROUND_DEFEND = 1, FLY_UP = 2, FLY_DOWN = 3, RELAX = 4 };
enum class SHOP_TYPE { DOLL = 0, VEHICLE = 1, KIT = 2, PROP = 3, COIN = 4, LEVEL = 5 };
SD_ENUM_NAMES(SHOP_TYPE, DOLL, VEHICLE, KIT, PROP, COIN, LEVEL)
enum class GameMode { NORMAL = 0, EDITOR = 1 };
enum class MissionType { None = 0, Score = 1, ScoreWithVehicle = 2 };
SD_ENUM_NAMES(MissionType, None, Score, ScoreWithVehicle)
enum class ObjectMap { NONE_SCALE_ROTATE = 0, ONLY_SCALE = 1, ONLY_ROTATE = 2, BOTH_SCALE_ROTATE = 3 };
SD_ENUM_NAMES(ObjectMap, NONE_SCALE_ROTATE, ONLY_SCALE, ONLY_ROTATE, BOTH_SCALE_ROTATE)
enum class ObjectDoll { Doll0 = 0, Doll1 = 1, Doll2 = 2, Doll3 = 3, Doll4 = 4, Doll5 = 5, Doll6 = 6 };
SD_ENUM_NAMES(ObjectDoll, Doll0, Doll1, Doll2, Doll3, Doll4, Doll5, Doll6)

constexpr std::string_view name(GAMESTATE s) {
    // The value is the index: SIMULATING is 3 and picks the fourth word. There is no range check,
    // so s must be a declared enumerator.
    constexpr std::string_view names[] = {"JUST_LOADED", "PREGAME_READY", "PREGAME_PROPS",
                                          "SIMULATING",  "POSTGAME",      "PAUSE"};
    return names[int(s)];
}
constexpr std::string_view name(SCORE_TYPE s) {
    constexpr std::string_view names[] = {"DAMAGE", "AIR", "FLIP", "BONEBREAK", "VEHICLE", "DISMEMBER"};
    return names[int(s)];
}
constexpr std::string_view name(DOLL_SIMULATE_STATE s) {
    constexpr std::string_view names[] = {"ON_VEHICLE", "GROUND_DEFEND", "FLY_UP", "FLY_DOWN", "RELAX"};
    return names[int(s)];
}
// The category word of item ids ("DOLL" in "DOLL3").
constexpr std::string_view name(SHOP_TYPE s) {
    constexpr std::string_view names[] = {"DOLL", "VEHICLE", "KIT", "PROP", "COIN", "LEVEL"};
    return names[int(s)];
}
// Every value other than NORMAL reads as EDITOR, so a third mode would need its own case here.
constexpr std::string_view name(GameMode m) { return m == GameMode::NORMAL ? "NORMAL" : "EDITOR"; }

} // namespace sd
