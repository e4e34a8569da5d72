#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <array>

namespace sd {

class GameController;
class GameObject;
class PlayerPersistentData;
class TweenAlpha;
class TweenScale;
class UIGrid;
class UILabel;

// The results of an attempt: records the best score, works out the coins, counts the six score figures and
// the coins up on their labels one after another, pays the coins and then offers the follow-up buttons
// (double coins for an ad, buy the level, try again for an ad, replay, back to the menu or the editor).
class EndgameUIController : public Component {
public:
    Ref<UILabel> coin, damage, air, flip, bone, vehicle, dismember;
    /// The total score, shown whole from the start above the figures that count up.
    Ref<UILabel> total;
    /// Shown for a while when a button that needs a video finds none ready.
    Ref<GameObject> noVideo;
    /// Seconds the no-video notice stays.
    float noVideoSeconds = 2.5f;
    /// Text of the double-coins offer ("+315").
    Ref<UILabel> moreCoin;
    Ref<UILabel> lbLevelPrice;
    /// Score points per coin.
    float coinExchangeRate = 30;
    /// Share of the coins added as a new-best bonus.
    float highScoreExchangeRate = 0.05f;
    /// Seconds over which one label counts up.
    float timeRun = 0.18f;
    RoutineId cRunAnimated = 0;
    int coinEarnedAmount = 0;
    Ref<GameObject> x2Group;
    Ref<GameObject> buttonAgain, buttonUnlock, buttonAdsTryMore;
    Ref<UIGrid> grdButton;
    /// Pulse of the double-coins button.
    Ref<TweenScale> x2Button;
    /// Fade of the new-best badge; the badge is its object.
    Ref<TweenAlpha> highScoreBonus;
    bool bestScore = false;
    /// Most coins the score alone can give before the random bonus takes over.
    int scoreCeilValue = 15000;
    Ref<GameObject> replayButton, tomenuButton, toEditroButton;

    static void reflect(Fields<EndgameUIController>& f);

    void show(long long totalscore, long long damagescore, long long airscore, long long flipscore,
              long long bonescore, long long vehiclescore, long long dismemberscore);
    // Editor mode: raises the played map's stored best score to `score` when it beats it.
    bool isBestScore(long long score);
    // Coins for a score: one per coinExchangeRate points (scores outside 0 and the largest 32-bit value are
    // held at those ends), a random 11 to 999 above the ceiling, and a new-best bonus.
    int coinsForScore(long long totalscore, bool newBest) const;

    // Contributes "results" to the state dump: whether the panel shows, the coins of the attempt and the
    // figures on the labels.
    void awake() override;
    void onDestroy() override;

    void X2Coin();
    void UnlockLevel();
    void WatchAdTryOnceMore();

private:
    Routine runAnimated();
    // Says that no video is ready, for noVideoSeconds; a second press starts the time again.
    void tellNoVideo();
    Routine hideNoVideo();
    RoutineId noVideoRoutine_ = 0;
    void showFollowUps();
    static void setVisible(const Ref<GameObject>& object, bool visible);
    int levelID() const;
    int levelPrice() const;

    // Values counted up by runAnimated, in the order damage, air, flip, bone, vehicle, dismember, coin.
    std::array<long long, 7> countValues_{};
};

} // namespace sd
