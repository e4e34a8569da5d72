/*
 * Writes a level's unlock mission into a small panel and slides it in and out with a single tween.
 * ShowMission keeps a copy of the mission, fills the texts and plays the tween forward, and
 * TweenBack schedules the reverse. The kept copy allows showTexts to run again when the language
 * changes.
 */
#include "game/screens/PanelMission.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UILabel.h"
#include "game/core/GamePalette.h"
#include "game/core/InstantiateObject.h"
#include "game/progress/GameFlowData.h"
#include "game/progress/UnlockMission.h"

#include <string>
#include <vector>

namespace sd {

SD_COMPONENT(PanelMission);

namespace {

constexpr float tweenBackDelay = 2.5f;

// A null result tells rewardText that the type has no item pool and is either a level or an amount
// of coins.
const std::vector<TemplateRef>* itemPool(const GameFlowData& data, SHOP_TYPE type) {
    switch (type) {
    case SHOP_TYPE::DOLL:
        return &data.dollPoolPrefab;
    case SHOP_TYPE::VEHICLE:
        return &data.vehiclePoolPrefab;
    case SHOP_TYPE::KIT:
        return &data.kitPoolPrefab;
    case SHOP_TYPE::PROP:
        return &data.propPoolPrefab;
    default:
        return nullptr;
    }
}

} // namespace

void PanelMission::reflect(Fields<PanelMission>& f) {
    f.field("tweener", &PanelMission::tweener, "slides the panel in and out")
        .field("lbDesc", &PanelMission::lbDesc, "mission text")
        .field("lbReward", &PanelMission::lbReward, "reward text")
        .field("tickicon", &PanelMission::tickicon, "done mark");
}

std::string PanelMission::rewardText(const UnlockMission& um) {
    Ref<GameFlowData> data = GameFlowData::instance();
    if (!data) return std::to_string(um.unlockSID);
    // One blank after the colon whatever the reward: "Reward: 200 coins", "Reward: Punk".
    std::string text = data->text("rewardtext") + ": ";
    if (const std::vector<TemplateRef>* pool = itemPool(*data, um.unlockType)) {
        // unlockSID is matched against each item's id; if nothing matches, the text ends after the
        // colon and its blank.
        for (const TemplateRef& ref : *pool)
            if (const Template* item = ref.get())
                if (std::optional<ItemInfo> info = InstantiateObject::infoOf(*item);
                    info && info->id == um.unlockSID)
                    text += info->itemName;
    } else if (um.unlockType == SHOP_TYPE::LEVEL) {
        for (const TemplateRef& ref : data->levelList)
            if (std::optional<LevelInfo> info = GameFlowData::levelInfo(ref);
                info && info->levelID == um.unlockSID)
                text += info->levelName;
    } else {
        // For the remaining types unlockSID is the amount itself, not an ID to look up.
        text += std::to_string(um.unlockSID) + " " + data->text("coinamount");
    }
    return text;
}

void PanelMission::start() {
    data_ = GameFlowData::instance();
    if (data_)
        data_->OnLanguageChanged.add(this, [this] {
            // shown_ is empty until the first mission has been shown, and there is nothing to
            // translate before that.
            if (shown_) showTexts(*shown_);
        });
}

void PanelMission::onDestroy() {
    if (data_) data_->OnLanguageChanged.remove(this);
}

void PanelMission::ShowMission(const UnlockMission& um) {
    // Returns before touching anything, so a panel already on its way out still leaves.
    if (um.missionType == MissionType::None) return;
    shown_ = um;
    showTexts(um);
    // Drops a slide-out still pending from TweenBack, which would otherwise close the newly shown
    // mission within 2.5 seconds.
    cancelInvoke();
    if (tweener) tweener->playForward();
}

void PanelMission::showTexts(const UnlockMission& um) {
    if (lbDesc) lbDesc->text = um.ToString();
    bool done = um.doneMission();
    if (lbReward) {
        lbReward->text = rewardText(um);
        lbReward->color = GamePalette::color(done ? "success" : "failure");
    }
    if (tickicon) tickicon->setActive(done);
}

void PanelMission::TweenBack() {
    // Repeated calls restart the delay and leave only one slide-out pending.
    cancelInvoke();
    invoke([this] { realTween(); }, tweenBackDelay);
}

void PanelMission::realTween() {
    if (tweener) tweener->playReverse();
}

} // namespace sd
