#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "game/core/GameTypes.h"

#include <string>

namespace sd {

// A level's special mission: score above `amount` (with a vehicle, for ScoreWithVehicle) `requireTime`
// times and an item becomes owned. The number of qualifying attempts is stored as an int under
// "UnlockMission:" + category + ":" + unlockSID and only grows.
//
// A COIN mission pays `unlockSID` coins once, on the attempt that completes it, and adds nothing to the
// owned items.
struct UnlockMission {
    /// The reward item was already owned when the attempt started (set by the level reset).
    bool doneFromStart = false;
    /// What an attempt must do to count.
    MissionType missionType = MissionType::None;
    /// Score that a counting attempt must exceed.
    int amount = 0;
    /// Qualifying attempts needed.
    int requireTime = 0;
    /// Category of the reward item.
    SHOP_TYPE unlockType = SHOP_TYPE::DOLL;
    /// Number of the reward item (coins for COIN).
    int unlockSID = 0;

    // (category, number) of the reward, raised on every unlock once the mission is done.
    Event<SHOP_TYPE, int> OnCompleteUnlockMission;

    static void reflect(Fields<UnlockMission>& f) {
        f.field("doneFromStart", &UnlockMission::doneFromStart, "reward owned at the start")
            .field("missionType", &UnlockMission::missionType, "0 none, 1 score, 2 score with vehicle")
            .field("amount", &UnlockMission::amount, "score to exceed")
            .field("requireTime", &UnlockMission::requireTime, "attempts needed")
            .field("unlockType", &UnlockMission::unlockType, "reward category")
            .field("unlockSID", &UnlockMission::unlockSID, "reward item number");
    }

    // Counts the attempt when it qualifies.
    void AddUnlock(long long scoreAmount, bool hasVehicle);
    // Counts one qualifying attempt and unlocks the reward once enough have been made.
    void Unlock();
    // The mission text with its progress, such as "Score over 500 points 3 times (1/3)".
    std::string ToString() const;

    std::string prefKey() const;
    // The reward's item id ("DOLL3").
    std::string itemString() const;
    bool hasItemUnlocked() const;
    bool doneMission() const;
    // Qualifying attempts so far.
    int count() const;
};

} // namespace sd
