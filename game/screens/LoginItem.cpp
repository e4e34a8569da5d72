/*
 * Shows one day of the daily reward and passes taps on to the screen that owns it. The item keeps
 * no reward state: setItem and showCollected only write what they are given to the label, sprite
 * and check mark.
 */
#include "game/screens/LoginItem.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/screens/DailyRewardUI.h"
#include "game/screens/LanguageCaption.h"

namespace sd {

SD_COMPONENT(LoginItem);

void LoginItem::reflect(Fields<LoginItem>& f) {
    f.field("lbDay", &LoginItem::lbDay, "\"Today\" or the day's number")
        .field("lbCoin", &LoginItem::lbCoin, "the day's coins")
        .field("sprName", &LoginItem::sprName, "background, marks today")
        .field("menu", &LoginItem::menu, "the owning DailyRewardUI")
        .field("check", &LoginItem::check, "collected mark");
}

void LoginItem::awake() {
    if (auto* button = getComponent<UIButton>()) button->onClick.add(this, [this] { ClickItem(); });
}

void LoginItem::onDestroy() {
    if (auto* button = getComponent<UIButton>()) button->onClick.remove(this);
}

// Days count from 0 but are shown from 1. With today at 2, day 2 gets the "today" text and day 3
// gets the "day" text followed by 4.
void LoginItem::setItem(int coin, int day, int today) {
    bool isToday = day == today;
    if (lbDay)
        lbDay->text = isToday ? LanguageCaption::text("today")
                              : LanguageCaption::text("day") + " " + std::to_string(day + 1);
    if (lbCoin) lbCoin->text = "+" + std::to_string(coin);
    if (sprName) sprName->spriteName = isToday ? "btn_honfg" : "btn_xam";
}

void LoginItem::showCollected(bool collected) {
    if (check) check->setActive(collected);
}

void LoginItem::ClickItem() {
    // No day is passed along, so a tap on any item makes the same request.
    if (menu) menu->CollectReward();
}

} // namespace sd
