/*
 * Shows the player's coin balance and tells whether it covers a price. start displays the current
 * balance and then subscribes to its changes, each of which rewrites the label and replays its
 * tweens. The price check reads the player's data directly, so it needs no display object.
 */
#include "game/screens/ShopCoinUI.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/UILabel.h"
#include "game/progress/PlayerPersistentData.h"

namespace sd {

SD_COMPONENT(ShopCoinUI);

Ref<ShopCoinUI> ShopCoinUI::mInstance;

Ref<ShopCoinUI> ShopCoinUI::instance() {
    // The search serves callers that ask before awake has claimed the instance. The result is
    // still empty when there is no engine or no loaded scene holds a display.
    if (!mInstance && Engine::exists()) {
        for (Scene* scene : Engine::instance().scenes().loaded())
            if (auto* found = scene->findObjectOfType<ShopCoinUI>()) {
                mInstance = Ref<ShopCoinUI>(found);
                break;
            }
    }
    return mInstance;
}

void ShopCoinUI::awake() { claimSingleton(mInstance, *this, true); }

void ShopCoinUI::start() {
    Ref<PlayerPersistentData> player = PlayerPersistentData::instance();
    if (!player) return;
    showCoin(player->Coin());
    player->OnCoinChange.add(this, [this](int amount) { showCoin(amount); });
    // Stays false when start found no player data, and onDestroy then has no subscription to
    // remove.
    listening_ = true;
}

void ShopCoinUI::onDestroy() {
    if (listening_)
        if (Ref<PlayerPersistentData> player = PlayerPersistentData::mInstance)
            player->OnCoinChange.remove(this);
    // A second display being destroyed must not clear the reference to the one in use.
    if (mInstance == this) mInstance.reset();
}

void ShopCoinUI::showCoin(int amount) {
    if (!lbCoin) return;
    lbCoin->text = std::to_string(amount);
    if (auto* jump = lbCoin->getComponent<TweenPosition>()) {
        // Rewinding first lets the jump play in full even when a change arrives during the
        // previous one.
        jump->resetToBeginning();
        jump->playForward();
    }
    if (auto* turn = lbCoin->getComponent<TweenRotation>()) {
        turn->resetToBeginning();
        turn->playForward();
    }
}

void ShopCoinUI::SetCoin(bool active) {
    if (coin) coin->setActive(active);
}

bool ShopCoinUI::CheckEnoughCoin(int price) {
    Ref<PlayerPersistentData> player = PlayerPersistentData::instance();
    // An exact balance is enough: 100 coins cover a price of 100. Missing player data counts as
    // too few coins.
    return player && player->Coin() >= price;
}

} // namespace sd
