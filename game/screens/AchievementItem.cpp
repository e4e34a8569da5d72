/*
 * Fills one row from an achievement record and handles the click that collects its reward.
 * SetItem() writes the texts, icon and bar and picks one of three button looks from the record's
 * state. TakePrize() passes the id stored by SetItem() to the game flow and then shows the
 * completed look directly, without reading the record again, so SetItem() has to come first.
 */
#include "game/screens/AchievementItem.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/progress/GameAchievement.h"
#include "game/progress/GameFlowData.h"

#include <algorithm>
#include <cmath>

namespace sd {

SD_COMPONENT(AchievementItem);

void AchievementItem::reflect(Fields<AchievementItem>& f) {
    f.field("id", &AchievementItem::id, "achievement kind")
        .field("lbDesc", &AchievementItem::lbDesc)
        .field("lbButton", &AchievementItem::lbButton)
        .field("lbPrize", &AchievementItem::lbPrize)
        .field("sprIcon", &AchievementItem::sprIcon)
        .field("buttonCol", &AchievementItem::buttonCol, "collect button")
        .field("prog", &AchievementItem::prog, "progress bar")
        .field("achiButton", &AchievementItem::achiButton, "collect button background");
}

// The handler captures a raw `this`, which also serves as the key that onDestroy() uses to remove
// it; a handler left behind would call into a destroyed row.
void AchievementItem::awake() {
    if (buttonCol) buttonCol->onClick.add(this, [this] { TakePrize(); });
}

void AchievementItem::onDestroy() {
    if (buttonCol) buttonCol->onClick.remove(this);
}

// A target of zero or less counts as reached, which also avoids dividing by zero. 30 of 100 gives
// 0.3 * 384 = 115.2, so 115 pixels; a negative count gives 0.
float AchievementItem::progressOf(long long current, int target) {
    float share = target > 0 ? float(current) / float(target) : 1.f;
    share = std::clamp(share, 0.f, 1.f);
    return float(std::nearbyint(double(share * progressWidth)));
}

// Without the game flow the key itself is shown, so the button still reads "collect" or
// "completed".
static std::string textOf(const char* key) {
    Ref<GameFlowData> flow = GameFlowData::instance();
    return flow ? flow->text(key) : key;
}

void AchievementItem::SetItem(const GameAchievement& gAchie) {
    id = gAchie.achieID;
    if (lbDesc) lbDesc->text = gAchie.detailDesc();
    if (lbPrize) lbPrize->text = std::to_string(gAchie.achieReward);
    if (sprIcon) {
        sprIcon->spriteName = "achie" + std::to_string(gAchie.achieID);
        sprIcon->makePixelPerfect();
    }
    long long current = gAchie.currentPlayingAmount();
    // State 0 is still in progress and shows the count, 1 has a reward waiting and is the one
    // state with a live button, and any other value is shown as completed.
    switch (gAchie.currentState()) {
    case 0:
        // The count is written as it comes; the clamping in progressOf() affects only the bar.
        if (lbButton) lbButton->text = std::to_string(current) + "/" + std::to_string(gAchie.achieAmount);
        if (achiButton) achiButton->spriteName = "btn_xam";
        if (buttonCol) buttonCol->setInteractable(false);
        break;
    case 1:
        if (lbButton) lbButton->text = textOf("collect");
        if (achiButton) achiButton->spriteName = "btn_xanh_duong";
        if (buttonCol) buttonCol->setInteractable(true);
        break;
    default:
        showCompleted();
        break;
    }
    if (prog) prog->size.x = progressOf(current, gAchie.achieAmount);
    transform().setLocalScale({1, 1, 1});
}

void AchievementItem::TakePrize() {
    if (Ref<GameFlowData> flow = GameFlowData::instance()) flow->TakeAchievement(id);
    showCompleted();
}

// Shared by SetItem() and TakePrize(), so a row just collected looks the same as one that was
// completed when the list was filled.
void AchievementItem::showCompleted() {
    if (lbButton) lbButton->text = textOf("completed");
    if (achiButton) achiButton->spriteName = "btn_xanh";
    if (buttonCol) buttonCol->setInteractable(false);
}

} // namespace sd
