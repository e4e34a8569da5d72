#pragma once

#include "engine/math/Vector.h"
#include "engine/platform/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string>
#include <vector>

namespace sd {

class PlayerPersistentData;
class UIButton;
class UILabel;
class UISprite;

// The lucky-spin wheel. A spin costs a token, or is the free spin offered every 400 seconds of real time in
// one menu visit, or is paid by a watched rewarded ad. The prize is drawn first (a whole number 0 to 99
// against the slots' ascending thresholds); the wheel then turns 6 or 7 full turns at 700 to 1000 degrees
// a second, brakes in proportion to the angle left, and stops with the chosen slot under the pointer. A
// prize is coins, nothing, or an item of a category that the player does not own yet (5000 coins when he
// owns them all). The wheel turns once per fixed step by the step's real length, so slow motion does not
// slow it.
//
// Slots: prizeSeed, prizeAmount, prizePosition and anhSang hold one entry per slot (the shortest decides);
// a first threshold above 0 lets the draws below it fall to slot 0, and an amount below -4 pays nothing.
// Each is logged when the wheel is loaded.
class LuckySpinUI : public Component {
public:
    static constexpr int maxSeed = 100;
    static constexpr float rewardDuration = 400;
    static constexpr Vector3 toPointerDirection{0, 1, 0};
    static constexpr int allOwnedCoins = 5000;

    /// The turning wheel; the slots, markers and lights are its children.
    Ref<GameObject> Wheel;
    /// One marker per slot, turning with the wheel: the slot's direction from the centre.
    std::vector<Ref<GameObject>> prizePosition;
    /// Ascending draw thresholds, one per slot, the first 0.
    std::vector<int> prizeSeed;
    /// Prize of each slot: coins above 0, nothing at 0, -1 a doll, -2 a vehicle, -3 a prop, -4 a kit.
    std::vector<int> prizeAmount;
    /// One highlight light per slot.
    std::vector<Ref<GameObject>> anhSang;
    /// The prize written on each slot and its icon; filled from prizeAmount.
    std::vector<Ref<UILabel>> lbSlotAmount;
    std::vector<Ref<UISprite>> sprSlotIcon;
    Ref<GameObject> PanelSpin, panelMenu, panelPrize, groupItem, groupCoin;
    Ref<UISprite> sprIcon;
    Ref<UILabel> lbName, lbNumCoin, lbSpinleft, lbTime, lbTime2, lbReady;
    /// Background of the free-spin button.
    Ref<UISprite> sprButton;
    /// The free-spin button.
    Ref<UIButton> FreeSpinButtonBox;
    Ref<UIButton> buttonSpin, buttonVideo, buttonClose, buttonPrizeOk;

    bool spinning = false;
    /// 0 full turns, 1 braking, 2 done.
    int phase = 0;
    float spinSpeed = 0, baseSpeed = 0; ///< Degrees per second.
    Ref<GameObject> PrizePosition;
    /// Real seconds since launch of the last free spin.
    float lastTimeFreeSpin = 0;
    bool isCounting = false;

    static void reflect(Fields<LuckySpinUI>& f);

    void ShowPanel();
    void HidePanel();
    void SpinNormal();
    void FreeSpinNow();
    void WatchVideoFreeSpin();
    void HidePanelPrize();
    void HidePanelSpinPrize();
    void StartSpin();
    void TakePrize(int id);
    void ShowTime();

    // The slot a draw `a` wins: the last whose threshold `a` reaches (slot 0 below every threshold).
    static int slotForDraw(const std::vector<int>& thresholds, int a);
    // The turn that brings a marker at `v` from the centre under the pointer at `p`: the angle between them
    // (360 minus it when v lies clockwise of p), at least half a turn. Degrees, before the random offset.
    static float landingAngle(Vector3 v, Vector3 p);
    // Whole seconds to the next free spin at real time `now`.
    static int freeSpinSecondsLeft(float lastFreeSpin, double now);
    // "mm:ss" of whole seconds.
    static std::string minutesSeconds(int seconds);
    // Whether a free spin is offered now.
    bool freeSpinReady() const;
    // wheel: spinning, phase, last slot, tokens, free spin seconds left.
    Json dump() const;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    Routine spin(int slot);
    void lightsOff();
    void showSpinsLeft();
    void showButtons();
    void showSlots();
    void payCoins(int amount);
    void giveItem(int amount);
    int slotCount() const;

    Ref<PlayerPersistentData> player_;
    int lastSlot_ = -1;
    std::string lastItem_; // the owned-item id of the last item prize, empty after coins
    double nextTick_ = 0;
};

} // namespace sd
