#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

// The online bonus: coins that become ready after five minutes of real time since start-up or since the
// last collection, across scene loads. One per process; a later copy destroys itself. Nothing is stored, so
// every launch starts the wait over.
class OnlineBonusController : public Component {
public:
    static inline Ref<OnlineBonusController> instance;

    /// Real seconds since launch of the last collection (or of the creation).
    float lastTimeGetReward = 0;
    /// Real seconds between two bonuses.
    float rewardDuration = 300;
    /// Coins of the next bonus.
    int nextReward = 0;

    static void reflect(Fields<OnlineBonusController>& f) {
        f.field("rewardDuration", &OnlineBonusController::rewardDuration, "real seconds between bonuses");
    }

    // Starts the wait for the next bonus and draws its coins, 1000 to 4999.
    void CreateNewReward();
    // Real seconds until the bonus is ready, 0 once it is.
    float GetTimeLeft() const;
    bool canGetReward() const;

    void awake() override;
    void onDestroy() override;
};

} // namespace sd
