#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

class UIButton;
class UILabel;
class UISprite;
struct GameAchievement;

// One entry of the achievements list: description, reward, progress bar and a collect button that is
// live only while the reward waits.
class AchievementItem : public Component {
public:
    /// Full width of the progress bar, pixels.
    static constexpr float progressWidth = 384;

    /// The achievement's kind (achieID).
    int id = 0;
    Ref<UILabel> lbDesc;
    Ref<UILabel> lbButton;
    Ref<UILabel> lbPrize;
    Ref<UISprite> sprIcon;
    Ref<UIButton> buttonCol;
    Ref<UISprite> prog;
    Ref<UISprite> achiButton;

    static void reflect(Fields<AchievementItem>& f);

    // The progress bar's width: the share of the target, clamped to [0, 1], rounded half to even.
    static float progressOf(long long current, int target);

    void SetItem(const GameAchievement& gAchie);
    void TakePrize();

    void awake() override;
    void onDestroy() override;

private:
    void showCompleted();
};

} // namespace sd
