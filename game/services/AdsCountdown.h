#pragma once

#include "engine/scene/Component.h"

#include <string_view>

namespace sd {

// The countdown toward the next paced interstitial of one scene. While `countTime` is set it counts the
// stored interval down in game time (slow motion slows it); at zero it stops and, when a source has an
// interstitial ready, warns for 4.2 s of game time, freezes the game and runs the interstitial waterfall,
// whose close resumes the game and the counting. With nothing ready it counts a full new interval.
class AdsCountdown : public Component {
public:
    bool countTime = false;

    void ContinueCountTime() { countTime = true; }
    void SetCountTime(bool flag) { countTime = flag; }
    // Stops the countdown and the warning and restarts the interval from the setting.
    void ResetCountTime();
    // Shows an interstitial now.
    void CheckShowAds();

    // Game seconds still to count.
    float timeRange() const { return timeRange_; }

    void start() override;
    void update() override;

protected:
    AdsCountdown(std::string_view intervalKey, float defaultInterval, bool resumesAfterCheck)
        : intervalKey_(intervalKey), defaultInterval_(defaultInterval),
          resumesAfterCheck_(resumesAfterCheck) {}

private:
    float interval() const;
    Routine warnThenShow();
    void resumeGame(bool resumeCounting);

    std::string_view intervalKey_;
    float defaultInterval_;
    bool resumesAfterCheck_; // CheckShowAds resumes counting afterwards (gameplay only)
    float timeRange_ = 0;
    RoutineId warning_ = 0;
};

} // namespace sd
