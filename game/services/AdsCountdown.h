#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UILabel.h"

#include <string>
#include <string_view>

namespace sd {

// The countdown toward the next paced interstitial of one scene. While `countTime` is set it counts the
// stored interval down in game time (slow motion slows it). At zero it stops and, when a source has an
// interstitial ready, warns "Ads in 4 seconds" … "Ads in 0 seconds" a second apart in game time while the
// game keeps running, then 0.2 s later freezes the game behind `bg` and `labelWaiting` and runs the
// interstitial waterfall, whose close unfreezes it and resumes the counting. With nothing ready at zero it
// counts a full new interval; with nothing left at the end of the warning it unfreezes at once.
class AdsCountdown : public Component {
public:
    Ref<UILabel> labelCount;   ///< The warning.
    Ref<UILabel> labelWaiting; ///< Shown over `bg` while the game waits for the interstitial.
    Ref<GameObject> bg;        ///< A dark backdrop.
    bool countTime = false;

    void ContinueCountTime() { countTime = true; }
    void SetCountTime(bool flag) { countTime = flag; }
    // Stops the countdown and the warning, hides the labels and restarts the interval from the setting.
    void ResetCountTime();
    // Shows an interstitial now.
    void CheckShowAds();

    // Game seconds still to count.
    float timeRange() const { return timeRange_; }
    // The warning on screen, or "".
    std::string warningText() const;
    bool isWaitingForAd() const { return waiting_; }
    // "Ads in N seconds" in the player's language.
    static std::string warningCaption(int seconds);

    static void reflect(Fields<AdsCountdown>& f) {
        f.field("labelCount", &AdsCountdown::labelCount, "the warning label")
            .field("labelWaiting", &AdsCountdown::labelWaiting,
                   "the label over the backdrop while the ad loads")
            .field("bg", &AdsCountdown::bg, "the dark backdrop behind the waiting label");
    }

    void start() override;
    void update() override;

protected:
    AdsCountdown(std::string_view intervalKey, float defaultInterval, std::string_view rangeKey,
                 bool resumesAfterCheck)
        : intervalKey_(intervalKey), rangeKey_(rangeKey), defaultInterval_(defaultInterval),
          resumesAfterCheck_(resumesAfterCheck) {}

private:
    float interval() const;
    Routine warnThenShow();
    void showWaiting(bool shown);
    void resumeGame(bool resumeCounting);
    void storeTimeRange();

    std::string_view intervalKey_;
    std::string_view rangeKey_; // where the running value is kept
    float defaultInterval_;
    bool resumesAfterCheck_; // CheckShowAds resumes counting afterwards (gameplay only)
    float timeRange_ = 0;
    int storedWhole_ = -1; // the whole seconds last written under rangeKey_
    bool waiting_ = false;
    RoutineId warning_ = 0;
};

} // namespace sd
