/*
 * Runs a prize wheel from button press to payout. The token, free and video spins all go through
 * StartSpin, which draws the winning slot before anything moves and hands it to the `spin`
 * routine. That routine turns the wheel once per fixed step, brakes it onto the slot's marker and
 * calls TakePrize, which pays coins or unlocks an item. `spinning` is the lock they share: while
 * it is set, new spins and closing the panel are refused. Separately, a tick ten times a second
 * compares the clock with `lastTimeFreeSpin` to drive the free-spin countdown and its button.
 */
#include "game/screens/LuckySpinUI.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "game/core/InstantiateObject.h"
#include "game/progress/GameFlowData.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/screens/ItemPicture.h"
#include "game/screens/LanguageCaption.h"
#include "game/services/Waterfall.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace sd {
namespace {

// An item prize: its category's owned-id prefix, template list, picture prefix, language key and wheel
// icon.
struct ItemPrize {
    // Joined with the item's number to form the id under which ownership is stored: "DOLL" and 7
    // give "DOLL7".
    const char* idPrefix;
    // A pointer to member, so the table can be built once without a GameFlowData instance;
    // giveItem applies it to the live one.
    std::vector<TemplateRef> GameFlowData::*pool;
    const char* iconPrefix;
    const char* textKey;
    const char* slotIcon;
};

// Maps a negative prize amount to its row, or gives null for coins, nothing and amounts below -4.
// The table is static, so the returned pointer stays valid.
const ItemPrize* itemPrizeOf(int amount) {
    static const ItemPrize prizes[] = {
        {"DOLL", &GameFlowData::dollPoolPrefab, "doll", "doll", "wheel-doll"},
        {"VEHICLE", &GameFlowData::vehiclePoolPrefab, "vehicle", "vehicle", "wheel-vehicle"},
        {"PROP", &GameFlowData::propPoolPrefab, "prop", "prop", "wheel-prop"},
        {"KIT", &GameFlowData::kitPoolPrefab, "kit", "kit", "wheel-kit"},
    };
    // -1 gives index 0 (doll) and -3 gives index 2 (prop), so the rows must stay in the order of
    // the amounts.
    return amount <= -1 && amount >= -4 ? &prizes[-amount - 1] : nullptr;
}

// The colour of "Free Spin in:" while the free spin counts down.
constexpr Color countingColor{0.18039216f, 0.22745098f, 0.32156864f, 1};

void setActive(const Ref<GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

// Rewinds before playing, so a tween stopped halfway by stopTween starts again from its first
// frame. A label without a tween is left alone.
void restartTween(const Ref<UILabel>& label) {
    if (!label) return;
    if (auto* tween = label->getComponent<UITweener>()) {
        tween->setEnabled(true);
        tween->resetToBeginning();
        tween->playForward();
    }
}

void stopTween(const Ref<UILabel>& label) {
    if (!label) return;
    if (auto* tween = label->getComponent<UITweener>()) tween->setEnabled(false);
}

} // namespace

SD_COMPONENT(LuckySpinUI);

void LuckySpinUI::reflect(Fields<LuckySpinUI>& f) {
    f.field("Wheel", &LuckySpinUI::Wheel, "the turning wheel")
        .field("prizePosition", &LuckySpinUI::prizePosition, "one marker per slot, turning with the wheel")
        .field("prizeSeed", &LuckySpinUI::prizeSeed, "ascending draw thresholds 0..99, the first 0")
        .field("prizeAmount", &LuckySpinUI::prizeAmount,
               "coins > 0, nothing 0, -1 doll, -2 vehicle, -3 prop, -4 kit")
        .field("anhSang", &LuckySpinUI::anhSang, "one highlight light per slot")
        .field("lbSlotAmount", &LuckySpinUI::lbSlotAmount, "prize caption of each slot")
        .field("sprSlotIcon", &LuckySpinUI::sprSlotIcon, "prize icon of each slot")
        .field("PanelSpin", &LuckySpinUI::PanelSpin, "the wheel's panel")
        .field("panelMenu", &LuckySpinUI::panelMenu, "the main menu, hidden while the wheel shows")
        .field("panelPrize", &LuckySpinUI::panelPrize, "the prize panel")
        .field("groupItem", &LuckySpinUI::groupItem, "shown for an item prize")
        .field("groupCoin", &LuckySpinUI::groupCoin, "shown for a coin prize")
        .field("sprIcon", &LuckySpinUI::sprIcon, "the won item's picture")
        .field("lbName", &LuckySpinUI::lbName, "the won item's name")
        .field("lbNumCoin", &LuckySpinUI::lbNumCoin, "the won coins")
        .field("lbSpinleft", &LuckySpinUI::lbSpinleft, "spin tokens left")
        .field("lbTime", &LuckySpinUI::lbTime, "time to the free spin")
        .field("lbTime2", &LuckySpinUI::lbTime2, "free spin ready notice (with a tween)")
        .field("lbReady", &LuckySpinUI::lbReady, "free spin caption (with a tween)")
        .field("sprButton", &LuckySpinUI::sprButton, "free-spin button background")
        .field("FreeSpinButtonBox", &LuckySpinUI::FreeSpinButtonBox, "the free-spin button")
        .field("buttonSpin", &LuckySpinUI::buttonSpin, "runs SpinNormal")
        .field("buttonVideo", &LuckySpinUI::buttonVideo, "runs WatchVideoFreeSpin")
        .field("buttonClose", &LuckySpinUI::buttonClose, "runs HidePanel")
        .field("buttonPrizeOk", &LuckySpinUI::buttonPrizeOk, "runs HidePanelPrize");
}

void LuckySpinUI::awake() {
    player_ = PlayerPersistentData::instance();
    // Each handler is registered with `this` as its owner, the key by which onDestroy removes it
    // again; a button bound here must also be in that list.
    auto bind = [this](const Ref<UIButton>& button, void (LuckySpinUI::*handler)()) {
        if (button) button->onClick.add(this, [this, handler] { (this->*handler)(); });
    };
    bind(buttonSpin, &LuckySpinUI::SpinNormal);
    bind(FreeSpinButtonBox, &LuckySpinUI::FreeSpinNow);
    bind(buttonVideo, &LuckySpinUI::WatchVideoFreeSpin);
    bind(buttonClose, &LuckySpinUI::HidePanel);
    bind(buttonPrizeOk, &LuckySpinUI::HidePanelPrize);

    std::size_t slots =
        std::min({prizeSeed.size(), prizeAmount.size(), prizePosition.size(), anhSang.size()});
    // Uneven lists are only reported. The wheel still runs on the slots that all four lists have,
    // and with none StartSpin does nothing.
    if (slots == 0 || slots != prizeSeed.size() || slots != prizeAmount.size() ||
        slots != prizePosition.size() || slots != anhSang.size())
        Log::error("lucky spin: {} thresholds, {} amounts, {} markers and {} lights; {} slots are used",
                   prizeSeed.size(), prizeAmount.size(), prizePosition.size(), anhSang.size(), slots);
    if (!prizeSeed.empty() && prizeSeed.front() != 0)
        Log::warn("lucky spin: the first threshold is {}; lower draws fall to slot 0", prizeSeed.front());
    // With thresholds 0, 50, 30 each draw from 50 up also reaches 30, and slotForDraw looks from
    // the end, so slot 2 takes them and slot 1 is never drawn.
    if (!std::is_sorted(prizeSeed.begin(), prizeSeed.end()))
        Log::warn("lucky spin: thresholds are not ascending; a slot under a higher one never wins");
    for (int amount : prizeAmount)
        if (amount < -4) Log::warn("lucky spin: prize amount {} is no prize; it pays nothing", amount);
}

void LuckySpinUI::onDestroy() {
    // The buttons may outlive this component, and their handlers hold a bare `this`.
    for (const Ref<UIButton>& button :
         {buttonSpin, FreeSpinButtonBox, buttonVideo, buttonClose, buttonPrizeOk})
        if (button) button->onClick.remove(this);
}

void LuckySpinUI::start() {
    showSlots();
    ShowTime();
    nextTick_ = Clock::realSeconds() + 0.1;
}

void LuckySpinUI::update() {
    double now = Clock::realSeconds();
    if (now < nextTick_) return;
    // Counted from now rather than from the missed tick, so a long frame is followed by one
    // refresh and not a burst of them.
    nextTick_ = now + 0.1;
    ShowTime();
}

// An index below this count is valid in all four slot lists, which lets `spin` index prizePosition
// without a check.
int LuckySpinUI::slotCount() const {
    return int(std::min({prizeSeed.size(), prizeAmount.size(), prizePosition.size(), anhSang.size()}));
}

// Captions and icons come from the amounts, so the wheel shows what it pays: 250 reads "250" with
// the coin icon, -2 the vehicle text with "wheel-vehicle". The caption and icon lists may be
// shorter than the amounts; slots beyond them go without.
void LuckySpinUI::showSlots() {
    for (std::size_t i = 0; i < prizeAmount.size(); ++i) {
        int amount = prizeAmount[i];
        const ItemPrize* item = itemPrizeOf(amount);
        if (i < lbSlotAmount.size() && lbSlotAmount[i])
            lbSlotAmount[i]->text =
                item ? LanguageCaption::text(item->textKey) : std::to_string(std::max(amount, 0));
        if (i < sprSlotIcon.size() && sprSlotIcon[i])
            sprSlotIcon[i]->spriteName = item ? item->slotIcon : "coin";
    }
}

void LuckySpinUI::lightsOff() {
    for (const Ref<GameObject>& light : anhSang)
        setActive(light, false);
}

// Refreshes the buttons as well, because the token count decides whether the token spin can be
// pressed.
void LuckySpinUI::showSpinsLeft() {
    if (lbSpinleft && player_)
        lbSpinleft->text = LanguageCaption::text("spinsleft") + std::to_string(player_->Spin());
    showButtons();
}

void LuckySpinUI::showButtons() {
    // What would be ignored looks disabled: every spin while the wheel turns, a token spin without tokens.
    if (buttonSpin) buttonSpin->setInteractable(!spinning && player_ && player_->Spin() > 0);
    if (buttonVideo) buttonVideo->setInteractable(!spinning);
    if (buttonClose) buttonClose->setInteractable(!spinning);
    // ShowTime sets this same button on every tick, so both places must use the same condition or
    // the button would flicker between two states.
    if (FreeSpinButtonBox) FreeSpinButtonBox->setInteractable(!spinning && freeSpinReady());
}

void LuckySpinUI::ShowPanel() {
    // Tokens may have changed while the panel was hidden, so the count is read again on opening.
    showSpinsLeft();
    lightsOff();
    setActive(PanelSpin, true);
    setActive(panelMenu, false);
}

void LuckySpinUI::HidePanel() {
    // Leaving while the wheel turns would leave its prize unseen; the close button waits for the stop.
    if (spinning) return;
    setActive(PanelSpin, false);
    setActive(panelMenu, true);
}

void LuckySpinUI::SpinNormal() {
    // The player is tested first because the token count is read through it. Refusing here while
    // the wheel turns also keeps a token from being spent on a spin that StartSpin would drop.
    if (!player_ || player_->Spin() < 1 || spinning) return;
    player_->setSpin(player_->Spin() - 1);
    showSpinsLeft();
    StartSpin();
}

void LuckySpinUI::FreeSpinNow() {
    // The button is disabled while the timer runs; the check keeps a stray call from spinning for free.
    if (spinning || !freeSpinReady()) return;
    // The 400 seconds run from the start of the spin, not from its stop.
    lastTimeFreeSpin = float(Clock::realSeconds());
    StartSpin();
    // Shows the new countdown at once instead of on the next tick.
    ShowTime();
}

void LuckySpinUI::WatchVideoFreeSpin() {
    // A spin that ends while the wheel still turns would be dropped, so the video is offered between spins.
    if (spinning) return;
    // The callback can run after this screen is gone, so it holds a Ref and tests it instead of
    // using `this`. StartSpin checks `spinning` once more when it comes.
    ShowRewardedWaterfall([self = Ref<LuckySpinUI>(*this)] {
        if (self) self->StartSpin();
    });
}

void LuckySpinUI::HidePanelPrize() { setActive(panelPrize, false); }
void LuckySpinUI::HidePanelSpinPrize() { setActive(panelPrize, false); }

// Searches from the highest threshold down, so each slot's chance is the gap to the next one. With
// 0, 40, 90 a draw of 39 gives slot 0, 40 gives slot 1 and 95 gives slot 2: chances of 40, 50 and
// 10 in 100.
int LuckySpinUI::slotForDraw(const std::vector<int>& thresholds, int a) {
    for (int i = int(thresholds.size()) - 1; i >= 0; --i)
        if (a >= thresholds[std::size_t(i)]) return i;
    return 0;
}

// The result lies from 180 up to, but not including, 540, which leaves room to brake. With the
// pointer at (0, 1), a marker at (1, 0) is 90 degrees away and gives 450; one at (-1, 0) gives 270
// and stays so. A zero vector counts as angle 0 and gives one full turn.
float LuckySpinUI::landingAngle(Vector3 v, Vector3 p) {
    float angle = 0;
    float lengths = std::sqrt(v.sqrMagnitude() * p.sqrMagnitude());
    // The clamp matters: rounding can push the cosine just past 1, where acos returns NaN.
    if (lengths >= 1e-15f) angle = std::acos(std::clamp(Vector3::dot(v, p) / lengths, -1.f, 1.f)) * 57.29578f;
    if (v.x * p.y - v.y * p.x < 0) angle = 360 - angle;
    if (angle < 180) angle += 360;
    return angle;
}

void LuckySpinUI::StartSpin() {
    int slots = slotCount();
    if (spinning || slots == 0) return;
    int a = Random::range(0, maxSeed);
    // prizeSeed may be longer than the other lists. With 8 thresholds but 6 markers, a draw for
    // slot 7 is moved to slot 5, the last usable one.
    int slot = std::min(slotForDraw(prizeSeed, a), slots - 1);
    startRoutine(spin(slot));
}

// Phase 0 uses up whole turns at constant speed, phase 1 brakes over an angle measured from where
// the wheel then stands, and phase 2 pays on the next step. The slot is fixed beforehand, so the
// motion only has to reach it.
Routine LuckySpinUI::spin(int slot) {
    spinning = true;
    PrizePosition = prizePosition[std::size_t(slot)];
    spinSpeed = baseSpeed = Random::range(700.f, 1000.f);
    float remaining = float(Random::range(6, 8)) * 360;
    float span = 0;
    phase = 0;
    lightsOff();
    showButtons();
    while (true) {
        // Clearing `spinning` from outside also ends the turn here, and the prize is still paid.
        if (phase > 1 || !spinning) {
            TakePrize(slot);
            // Cleared only after the payout, so no new spin can start during it, and before
            // showSpinsLeft, which would otherwise leave the buttons disabled.
            spinning = false;
            showSpinsLeft();
            co_return;
        }
        // At 800 degrees a second, a step of 0.02 seconds turns the wheel by 16 degrees.
        float d = spinSpeed * Time::fixedUnscaledDeltaTime();
        if (Wheel) Wheel->transform().rotate({0, 0, d});
        remaining -= d;
        if (phase == 1) {
            // Speed falls in step with the angle left: from 800 over a span of 400, it is 400 with
            // 200 degrees to go. It would approach zero without end, so below 2 degrees a second
            // the wheel counts as stopped, here within one degree of its target.
            spinSpeed = span > 0 ? remaining * baseSpeed / span : 0;
            if (remaining <= 0 || spinSpeed < 2) phase = 2;
        }
        if (phase == 0 && remaining <= 0) {
            phase = 1;
            // Measured after this step's rotation, so any overshoot of the full turns is already
            // in the marker's position.
            Vector3 v = PrizePosition && Wheel
                            ? PrizePosition->transform().position() - Wheel->transform().position()
                            : Vector3{};
            // The whole-number offset, -5 to 4 degrees, keeps the wheel from stopping at the exact
            // centre each time.
            remaining = span = landingAngle(v, toPointerDirection) + float(Random::range(-5, 5));
        }
        co_await waitFixedStep();
    }
}

// Pays the slot's prize and shows it. An id outside the list counts as amount 0: nothing is paid
// and the panel opens with both groups hidden.
void LuckySpinUI::TakePrize(int id) {
    lastSlot_ = id;
    lastItem_.clear();
    for (std::size_t i = 0; i < anhSang.size(); ++i)
        setActive(anhSang[i], int(i) == id);
    int amount = id >= 0 && std::size_t(id) < prizeAmount.size() ? prizeAmount[std::size_t(id)] : 0;
    setActive(groupItem, amount < 0);
    setActive(groupCoin, amount > 0);
    if (amount > 0) payCoins(amount);
    if (itemPrizeOf(amount)) giveItem(amount);
    setActive(panelPrize, true);
}

void LuckySpinUI::payCoins(int amount) {
    if (lbNumCoin) lbNumCoin->text = "+" + std::to_string(amount);
    if (player_) player_->addCoin(amount);
}

// Needs an amount from -4 to -1, since the table row is used unchecked; TakePrize tests that
// first. Picks evenly among the category's items that the player lacks.
void LuckySpinUI::giveItem(int amount) {
    const ItemPrize& prize = *itemPrizeOf(amount);
    Ref<GameFlowData> flow = GameFlowData::instance();
    std::vector<int> notOwned;
    if (flow && player_)
        for (const TemplateRef& ref : (*flow).*prize.pool) {
            const Template* item = ref.get();
            std::optional<ItemInfo> info = item ? InstantiateObject::infoOf(*item) : std::nullopt;
            if (info && !player_->hasShopItem(prize.idPrefix + std::to_string(info->id), info->id))
                notOwned.push_back(info->id);
        }
    // Also reached when the game data or the player is missing. Past this point both exist,
    // because the list is filled only with both at hand, so they are used below without a check.
    if (notOwned.empty()) {
        // TakePrize has already shown the item group, so it is swapped for the coin group here.
        setActive(groupItem, false);
        setActive(groupCoin, true);
        payCoins(allOwnedCoins);
        return;
    }
    int id = notOwned[std::size_t(Random::range(0, int(notOwned.size())))];
    const Template* item = GameFlowData::findItem((*flow).*prize.pool, id);
    std::string picture = prize.iconPrefix + std::to_string(id);
    if (item) {
        if (lbName) lbName->text = InstantiateObject::infoOf(*item)->itemName;
        ItemPicture::prepare(picture, *item);
    }
    if (sprIcon) {
        sprIcon->spriteName = picture;
        sprIcon->makePixelPerfect();
    }
    lastItem_ = prize.idPrefix + std::to_string(id);
    player_->unlockItem(lastItem_);
}

// With the last spin at 100 and now at 250.5, 249.5 seconds remain and 249 is returned. Dropping
// the fraction makes the spin ready within the final second. The clamp keeps the result between 0
// and 400 even if `now` is slightly before the stored time, which is rounded to float.
int LuckySpinUI::freeSpinSecondsLeft(float lastFreeSpin, double now) {
    double left =
        std::clamp(double(rewardDuration) - (now - double(lastFreeSpin)), 0.0, double(rewardDuration));
    return int(left);
}

// 399 gives "06:39".
std::string LuckySpinUI::minutesSeconds(int seconds) {
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

bool LuckySpinUI::freeSpinReady() const {
    return freeSpinSecondsLeft(lastTimeFreeSpin, Clock::realSeconds()) == 0;
}

// Switches the free-spin button and its labels between countdown and ready. `isCounting` remembers
// the look of the previous tick, so the end of a countdown can be told from an offer that was
// already standing.
void LuckySpinUI::ShowTime() {
    int left = freeSpinSecondsLeft(lastTimeFreeSpin, Clock::realSeconds());
    if (left > 0) {
        stopTween(lbReady);
        if (lbReady) {
            lbReady->text = LanguageCaption::text("freespinin");
            lbReady->color = countingColor;
        }
        if (lbTime) lbTime->text = minutesSeconds(left);
        if (lbTime2) {
            lbTime2->text = "";
            lbTime2->color = Color::white();
        }
        if (sprButton) sprButton->spriteName = "btn_xam";
        if (FreeSpinButtonBox) FreeSpinButtonBox->setInteractable(false);
        isCounting = true;
        return;
    }
    // The ready look is put on every tick (the layout is authored in it too), so the button can never stay
    // disabled while a free spin is offered; the tweens restart only when the countdown ends.
    if (isCounting) {
        restartTween(lbReady);
        restartTween(lbTime2);
    }
    if (lbReady) lbReady->text = LanguageCaption::text("freespinready");
    if (lbTime) lbTime->text = LanguageCaption::text("now");
    if (lbTime2) lbTime2->text = LanguageCaption::text("freespinready");
    if (sprButton) sprButton->spriteName = "btn_xanh";
    if (FreeSpinButtonBox) FreeSpinButtonBox->setInteractable(!spinning);
    isCounting = false;
}

// `lastSlot` is -1 until the first prize. `lastPrize` is 0 both then and after an empty slot, so
// only `lastSlot` tells the two apart.
Json LuckySpinUI::dump() const {
    return Json{{"spinning", spinning},
                {"phase", phase},
                {"lastSlot", lastSlot_},
                {"lastPrize", lastSlot_ >= 0 && std::size_t(lastSlot_) < prizeAmount.size()
                                  ? prizeAmount[std::size_t(lastSlot_)]
                                  : 0},
                {"lastItem", lastItem_},
                {"angle", Wheel ? Wheel->transform().localEulerAngles().z : 0.f},
                {"tokens", player_ ? player_->Spin() : 0},
                {"freeSpinSecondsLeft", freeSpinSecondsLeft(lastTimeFreeSpin, Clock::realSeconds())},
                {"panelShown", PanelSpin && PanelSpin->activeInHierarchy()},
                {"prizeShown", panelPrize && panelPrize->activeInHierarchy()}};
}

} // namespace sd
