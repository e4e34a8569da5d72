/*
 * Fills one entry of the menu's level list and passes its clicks on to the menu controller. awake
 * fetches the player data and binds the buttons, and it has to come before setItem, which reads
 * that data to show the lock and the price look. From then on a subscription to balance changes
 * keeps the price look current, while the lock changes only through ReCheckItem or unlock. Playing
 * and buying are both left to the controller, which gets the level template, or the item id and
 * price.
 */
#include "game/screens/LevelItemUI.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/GameData.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/screens/MenuUIController.h"
#include "game/services/Waterfall.h"

namespace sd {

SD_COMPONENT(LevelItemUI);

void LevelItemUI::reflect(Fields<LevelItemUI>& f) {
    f.field("id", &LevelItemUI::id, "level id")
        .field("price", &LevelItemUI::price, "coins")
        .field("itemString", &LevelItemUI::itemString, "owned-item id")
        .field("connectingLevelPrefab", &LevelItemUI::connectingLevelPrefab, "level template")
        .field("labelName", &LevelItemUI::labelName)
        .field("labelPrice", &LevelItemUI::labelPrice)
        .field("sprItem", &LevelItemUI::sprItem, "level picture")
        .field("sprPrice", &LevelItemUI::sprPrice, "price button background")
        .field("locker", &LevelItemUI::locker, "lock overlay")
        .field("videoButton", &LevelItemUI::videoButton, "trial play for a rewarded ad");
}

std::string LevelItemUI::pictureOf(int levelId) {
    return levelId == 999 ? "startlevel" : "level" + std::to_string(levelId);
}

void LevelItemUI::awake() {
    playerPersistentData = PlayerPersistentData::instance();
    if (auto* button = getComponent<UIButton>()) button->onClick.add(this, [this] { clickItem(); });
    if (videoButton)
        if (auto* button = videoButton->getComponent<UIButton>())
            button->onClick.add(this, [this] { watchVideoFreeTrial(); });
}

// The subscribed callback captures a bare this, so it has to be removed before the entry goes.
// listening_ is false when setItem never got as far as subscribing.
void LevelItemUI::onDestroy() {
    if (listening_ && playerPersistentData) playerPersistentData->OnCoinChange.remove(this);
}

void LevelItemUI::setItem(int levelId, const std::string& name, int levelPrice, MenuUIController& owner,
                          const TemplateRef& lv) {
    id = levelId;
    price = levelPrice;
    menuUI = Ref<MenuUIController>(owner);
    if (labelName) labelName->text = name;
    if (labelPrice) labelPrice->text = std::to_string(price);
    if (sprItem) {
        sprItem->spriteName = pictureOf(id);
        sprItem->makePixelPerfect();
        startRoutine(fitPicture());
    }
    // Ownership is looked up under this id, so it must be set before ReCheckItem runs below; level
    // 3 gives "LEVEL3".
    itemString = "LEVEL" + std::to_string(id);
    connectingLevelPrefab = lv;
    if (!playerPersistentData) {
        Log::warn("level entry '{}' has no player data; it stays locked", itemString);
        return;
    }
    ReCheckItem();
    OnCoinAmountChange(playerPersistentData->Coin());
    // setItem may be called again to refill the entry; the flag keeps it from subscribing a second
    // time.
    if (!listening_) {
        playerPersistentData->OnCoinChange.add(this, [this](int coin) { OnCoinAmountChange(coin); });
        listening_ = true;
    }
}

Routine LevelItemUI::fitPicture() {
    // The sprite takes its natural size when it is first drawn.
    co_await nextFrame();
    if (sprItem && sprItem->size.y > maxPictureHeight) {
        // One factor on both axes keeps the proportions: a picture 300 high gets 150 / 300 = 0.5.
        // Lower pictures are left as they are, not enlarged.
        float scale = maxPictureHeight / sprItem->size.y;
        sprItem->transform().setLocalScale({scale, scale, 1});
    }
}

bool LevelItemUI::owned() const {
    return playerPersistentData && playerPersistentData->hasShopItem(itemString, id);
}

void LevelItemUI::ReCheckItem() {
    if (locker) locker->setActive(!owned());
}

void LevelItemUI::unlock() {
    if (locker) locker->setActive(false);
}

void LevelItemUI::OnCoinAmountChange(int coin) {
    // A balance equal to the price is enough, so 500 coins show a level costing 500 as affordable.
    if (coin >= price) {
        if (sprPrice) sprPrice->spriteName = "btn_xanh";
        return;
    }
    // The trial is offered up to a daily limit: a count of 14 still shows the button, 15 hides it.
    if (videoButton && playerPersistentData)
        videoButton->setActive(playerPersistentData->RewardedLevelPlayToday() < 15);
    if (sprPrice) sprPrice->spriteName = "btn_xam";
}

void LevelItemUI::clickItem() {
    GameData::gameMode = GameMode::NORMAL;
    if (!menuUI) return;
    // Ownership is asked at the moment of the click, so a level bought since the list was built is
    // played, not bought again.
    if (owned())
        menuUI->LoadLevel(connectingLevelPrefab, false);
    else
        menuUI->ShowConfirmUnlock(itemString, price, *this);
}

void LevelItemUI::watchVideoFreeTrial() {
    // The callback may run after the menu is gone, so it holds a Ref and tests it, along with
    // menuUI, before loading the level as a free trial.
    ShowRewardedWaterfall([self = Ref<LevelItemUI>(*this)] {
        if (self && self->menuUI) self->menuUI->LoadLevel(self->connectingLevelPrefab, true);
    });
}

} // namespace sd
