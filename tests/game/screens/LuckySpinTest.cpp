#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/screens/RewardsFixture.h"

#include <algorithm>
#include <cmath>

using namespace sd;
using namespace sd::test;

namespace {

class LuckySpin : public RewardsTest {
protected:
    // The angle between the chosen slot's marker and the pointer, in degrees.
    float offPointer() const {
        Vector3 v = spin->PrizePosition->transform().position() - spin->Wheel->transform().position();
        return std::acos(std::clamp(v.y / v.magnitude(), -1.f, 1.f)) * 57.29578f;
    }

    // Spins to the stop and returns the real seconds it took, checking that the wheel turned its full
    // turns and half a turn more, only ever forward.
    float spinToTheEnd() {
        float seconds = 0, turned = 0, last = spin->Wheel->transform().localEulerAngles().z;
        while (spin->spinning && seconds < 30) {
            frame();
            seconds += 1.f / 60.f;
            float now = spin->Wheel->transform().localEulerAngles().z;
            turned += std::fmod(now - last + 720.f, 360.f);
            last = now;
        }
        EXPECT_FALSE(spin->spinning);
        EXPECT_GT(turned, 6 * 360.f + 170.f);
        return seconds;
    }
};
using LuckySpinWithoutAds = RewardsWithoutAdsTest;

TEST(LuckySpinDraw, EachSlotWinsTheDrawsFromItsThresholdToTheNext) {
    const std::vector<int> thresholds{0, 30, 60, 85, 95};
    std::vector<int> wins(thresholds.size());
    for (int a = 0; a < LuckySpinUI::maxSeed; ++a)
        ++wins[std::size_t(LuckySpinUI::slotForDraw(thresholds, a))];
    EXPECT_EQ(wins, (std::vector<int>{30, 30, 25, 10, 5}));
    EXPECT_EQ(LuckySpinUI::slotForDraw(thresholds, 29), 0);
    EXPECT_EQ(LuckySpinUI::slotForDraw(thresholds, 30), 1);
    EXPECT_EQ(LuckySpinUI::slotForDraw(thresholds, 99), 4);
    // A first threshold above 0 lets the lower draws fall to slot 0.
    EXPECT_EQ(LuckySpinUI::slotForDraw({10, 50}, 3), 0);
}

TEST(LuckySpinDraw, LandingAngleTurnsTheMarkerUnderThePointerAtLeastHalfATurn) {
    const Vector3 up{0, 1, 0};
    struct Case {
        Vector3 marker;
        float angle;
    };
    const Case cases[] = {
        {{1, 0, 0}, 450},  // right of the pointer: a quarter turn counter-clockwise, plus a full turn
        {{-1, 0, 0}, 270}, // left of it: three quarters
        {{0, -1, 0}, 180}, // opposite
        {{0, 5, 0}, 360},  // under it already: a full turn
        {{1, 1, 0}, 405},  // 45 degrees clockwise of it
        {{-1, 1, 0}, 315}, // 45 degrees counter-clockwise of it
        {{0, 0, 0}, 360},  // no direction: no angle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.marker.x << ", " << c.marker.y);
        EXPECT_NEAR(LuckySpinUI::landingAngle(c.marker, up), c.angle, 0.01f);
    }
}

TEST(LuckySpinDraw, CountdownLabels) {
    struct Case {
        double now;
        int left;
        const char* label;
    };
    const Case cases[] = {
        {0, 400, "06:40"}, {0.5, 399, "06:39"}, {399, 1, "00:01"}, {400, 0, "00:00"}, {9000, 0, "00:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(LuckySpinUI::freeSpinSecondsLeft(0, c.now), c.left);
        EXPECT_EQ(LuckySpinUI::minutesSeconds(c.left), c.label);
    }
}

TEST_F(LuckySpin, ATokenSpinStopsOnTheDrawnSlotAndPaysIt) {
    player->setDailyReward("2027:1:5:0"); // no daily panel today
    player->setSpin(2);
    startMenu();
    spin->ShowPanel();
    EXPECT_EQ(spin->lbSpinleft->text, "Spins left: 2");
    spin->SpinNormal();
    spin->SpinNormal(); // ignored while the wheel turns
    EXPECT_TRUE(spin->spinning);
    EXPECT_EQ(player->Spin(), 1);
    EXPECT_EQ(spin->lbSpinleft->text, "Spins left: 1");
    spin->HidePanel(); // waits for the stop
    EXPECT_TRUE(shown(spin->PanelSpin));

    int coinsBefore = player->Coin();
    std::size_t ownedBefore = player->listShopItemOwned().size();
    float seconds = spinToTheEnd();
    EXPECT_GT(seconds, 3.f);
    EXPECT_LT(seconds, 12.f);
    EXPECT_LT(offPointer(), 7.f);
    EXPECT_TRUE(shown(spin->panelPrize));

    int slot = buttons->dump()["wheel"]["lastSlot"].get<int>();
    ASSERT_GE(slot, 0);
    for (std::size_t i = 0; i < spin->anhSang.size(); ++i)
        EXPECT_EQ(spin->anhSang[i]->activeSelf(), int(i) == slot) << i;
    int amount = spin->prizeAmount[std::size_t(slot)];
    if (amount > 0) {
        EXPECT_EQ(player->Coin(), coinsBefore + amount);
        EXPECT_EQ(spin->lbNumCoin->text, "+" + std::to_string(amount));
    } else {
        EXPECT_TRUE(player->Coin() == coinsBefore + LuckySpinUI::allOwnedCoins ||
                    player->listShopItemOwned().size() == ownedBefore + 1);
    }
}

TEST_F(LuckySpin, TheWheelTurnsOnRealTimeWhateverTheTimeScale) {
    player->setDailyReward("2027:1:5:0");
    startMenu();
    auto spinFromZero = [this](float timeScale) {
        Time::setTimeScale(timeScale);
        spin->Wheel->transform().setLocalEulerAngles({0, 0, 0});
        Random::seed(7);
        spin->StartSpin();
        float seconds = spinToTheEnd();
        spin->HidePanelPrize();
        Time::setTimeScale(1);
        return seconds;
    };
    float normal = spinFromZero(1);
    // Coarser steps stop it a little differently; a wheel on game time would take twice as long.
    EXPECT_NEAR(spinFromZero(0.5f), normal, 0.15f * normal);
}

TEST_F(LuckySpin, AnItemPrizeIsNeverOwnedAndAllOwnedPays5000) {
    startMenu("UI/MenuRewards");
    spin->ShowPanel();
    spin->prizeAmount[0] = -1; // a doll
    for (int id : {1, 3})
        player->unlockItem("DOLL" + std::to_string(id)); // DOLL0 is owned from the start
    spin->TakePrize(0);
    EXPECT_TRUE(player->hasShopItem("DOLL2", 2));
    EXPECT_EQ(spin->lbName->text, "Doll 2");
    EXPECT_EQ(spin->sprIcon->spriteName, "doll2");
    EXPECT_TRUE(shown(spin->groupItem));
    EXPECT_FALSE(shown(spin->groupCoin));
    EXPECT_EQ(player->Coin(), 0);

    spin->HidePanelPrize();
    spin->TakePrize(0);
    EXPECT_EQ(player->Coin(), LuckySpinUI::allOwnedCoins);
    EXPECT_EQ(spin->lbNumCoin->text, "+5000");
    EXPECT_FALSE(shown(spin->groupItem));
    EXPECT_TRUE(shown(spin->groupCoin));

    spin->prizeAmount[0] = 0; // nothing: the prize panel, no coins
    spin->HidePanelPrize();
    spin->TakePrize(0);
    EXPECT_TRUE(shown(spin->panelPrize));
    EXPECT_EQ(player->Coin(), LuckySpinUI::allOwnedCoins);
}

TEST_F(LuckySpin, FreeSpinCountsDown400SecondsOfRealTime) {
    startMenu();
    UIButton& freeSpin = *spin->FreeSpinButtonBox;
    atRealSeconds(0);
    spin->ShowTime();
    EXPECT_EQ(spin->lbTime->text, "06:40");
    EXPECT_EQ(spin->lbReady->text, "Free Spin in:");
    EXPECT_EQ(spin->lbTime2->text, "");
    EXPECT_EQ(spin->sprButton->spriteName, "btn_xam");
    EXPECT_FALSE(freeSpin.interactable);
    spin->FreeSpinNow(); // not ready: nothing
    EXPECT_FALSE(spin->spinning);

    atRealSeconds(398.5);
    spin->ShowTime();
    EXPECT_EQ(spin->lbTime->text, "00:01");
    atRealSeconds(400);
    runFor(0.3f); // the timer and the badges tick on their own
    EXPECT_EQ(spin->lbTime->text, "Now");
    EXPECT_EQ(spin->lbReady->text, "Free Spin is READY!");
    EXPECT_EQ(spin->lbTime2->text, "Free Spin is READY!");
    EXPECT_EQ(spin->sprButton->spriteName, "btn_xanh");
    EXPECT_TRUE(freeSpin.interactable);
    EXPECT_TRUE(buttons->badgeSpin->activeSelf());

    int tokens = player->Spin();
    spin->FreeSpinNow();
    EXPECT_TRUE(spin->spinning);
    EXPECT_EQ(player->Spin(), tokens);
    EXPECT_EQ(spin->lastTimeFreeSpin, float(Clock::realSeconds())); // the next one in 400 s
    EXPECT_TRUE(spin->isCounting);
    EXPECT_FALSE(freeSpin.interactable);
}

TEST_F(LuckySpin, AWatchedVideoSpinsWithoutAToken) {
    player->setSpin(0);
    player->setDailyReward("2027:1:5:0");
    startMenu();
    spin->WatchVideoFreeSpin();
    services->watchAndClose();
    EXPECT_TRUE(spin->spinning || shown(spin->panelPrize));
    EXPECT_EQ(player->Spin(), 0);
}

TEST_F(LuckySpinWithoutAds, AVideoSpinWithoutAReadyAdDoesNothing) {
    startMenu();
    spin->WatchVideoFreeSpin();
    services->settle();
    EXPECT_FALSE(spin->spinning);
    EXPECT_FALSE(shown(spin->panelPrize));
}

} // namespace
