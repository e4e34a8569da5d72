#pragma once

#include "engine/scene/Fields.h"

#include <cstdint>
#include <string>

namespace sd {

// One achievement: a counter fed with the results of attempts (or coin gains), a target and a coin reward
// collected in the menu. Its progress is stored under `achiePref` as "counter:state": a 64-bit counter and
// the state 0 (running), 1 (target reached, reward waiting) or 2 (reward collected). A damaged stored value
// reads its broken parts as 0, with a log line.
struct GameAchievement {
    /// Kind: what feeds the counter (0 attempts, 1 score, 2 bones, 3 limbs, 4 air seconds, 5 flips,
    /// 6 vehicle pieces, 7 coins earned, 8 videos watched).
    int achieID = 0;
    /// Counter value that completes the achievement.
    int achieAmount = 0;
    /// Coins paid when the reward is collected.
    int achieReward = 0;
    /// Preference key of the stored progress; unique per record.
    std::string achiePref;

    static void reflect(Fields<GameAchievement>& f) {
        f.field("achieID", &GameAchievement::achieID, "kind")
            .field("achieAmount", &GameAchievement::achieAmount, "target")
            .field("achieReward", &GameAchievement::achieReward, "coins")
            .field("achiePref", &GameAchievement::achiePref, "preference key");
    }

    // Adds to the counter while running; reaching the target moves to state 1.
    void UpdateAchievement(long long amount);
    // Whether the counter has reached the target.
    bool CheckAchievement() const;
    // Pays the reward and moves to state 2; only a waiting reward (state 1) is paid, so collecting one
    // tier of a kind never pays the others.
    void TakeReward();

    long long currentPlayingAmount() const;
    void setCurrentPlayingAmount(long long amount);
    int currentState() const;
    void setCurrentState(int state);
    // The language key of the description ("completedismount", ...).
    std::string achieDesc() const;
    // The description in the selected language with "{0}" replaced by the target.
    std::string detailDesc() const;

private:
    struct Progress {
        std::int64_t counter = 0;
        int state = 0;
    };
    Progress readProgress() const;
    void writeProgress(Progress progress) const;
};

} // namespace sd
