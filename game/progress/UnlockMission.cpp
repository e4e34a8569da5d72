/*
 * Counts the attempts that meet a mission's score goal and hands out the reward once the count
 * reaches requireTime. AddUnlock filters the attempts and passes those that qualify to Unlock,
 * which stores the count and then gives an item or coins. The count lives in the preference store,
 * so the mission's state is derived from it at each call.
 */
#include "game/progress/UnlockMission.h"

#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "game/progress/CompositeFormat.h"
#include "game/progress/GameFlowData.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/progress/StoredNumber.h"

#include <algorithm>
#include <limits>

namespace sd {

std::string UnlockMission::prefKey() const {
    return "UnlockMission:" + std::string(name(unlockType)) + ":" + std::to_string(unlockSID);
}

std::string UnlockMission::itemString() const {
    return std::string(name(unlockType)) + std::to_string(unlockSID);
}

int UnlockMission::count() const { return readStoredInt(prefKey(), 0); }

bool UnlockMission::doneMission() const { return count() >= requireTime; }

bool UnlockMission::hasItemUnlocked() const {
    // Coins are spent rather than owned, so there is no id to look up.
    if (unlockType == SHOP_TYPE::COIN) return false;
    Ref<PlayerPersistentData> player = PlayerPersistentData::instance();
    return player && player->hasShopItem(itemString(), unlockSID);
}

void UnlockMission::AddUnlock(long long scoreAmount, bool hasVehicle) {
    // The score must be strictly higher: with amount 500, a score of 500 does not count and 501
    // does.
    bool qualifies = (missionType == MissionType::Score && amount < scoreAmount) ||
                     (missionType == MissionType::ScoreWithVehicle && amount < scoreAmount && hasVehicle);
    if (qualifies) Unlock();
}

void UnlockMission::Unlock() {
    Prefs::Transaction unlock;
    int before = count();
    // Stays at the largest int rather than overflowing.
    int now = before == std::numeric_limits<int>::max() ? before : before + 1;
    Prefs::setInt(prefKey(), now);
    if (now < requireTime) return;
    Ref<PlayerPersistentData> player = PlayerPersistentData::instance();
    if (!player) {
        Log::warn("Mission {}: no player data to unlock the reward", prefKey());
    } else if (unlockType != SHOP_TYPE::COIN) {
        player->unlockItem(itemString());
    } else if (before < requireTime) {
        // Pays only on the attempt that crosses the goal: with requireTime 3, the step from 2 to 3
        // pays and the step from 3 to 4 does not. Items need no such test, because owning one
        // twice changes nothing.
        player->addCoin(unlockSID);
    }
    OnCompleteUnlockMission(unlockType, unlockSID);
}

std::string UnlockMission::ToString() const {
    if (missionType == MissionType::None) return "No Data";
    Ref<GameFlowData> flow = GameFlowData::instance();
    std::string key =
        missionType == MissionType::ScoreWithVehicle ? "unlockmissionscorewithvehicle" : "unlockmissionscore";
    // Without the flow object the key itself serves as the pattern.
    std::string pattern = flow ? flow->text(key) : key;
    std::string goal = std::to_string(requireTime);
    // Attempts past the goal still count toward the mission, but the progress reads as complete.
    std::string done = std::to_string(std::min(count(), requireTime));
    return compositeFormat(pattern, {std::to_string(amount), goal}) +
           compositeFormat(" ({0}/{1})", {done, goal});
}

} // namespace sd
