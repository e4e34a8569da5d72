/*
 * Plays a rewarded ad against the results screen and checks what reaches the coin balance. A
 * watched ad pays the earned amount a second time and removes the offer; one closed early changes
 * neither.
 */
#include "game/progress/PlayerPersistentData.h"
#include "game/screens/EndgameUIController.h"
#include "game/services/ServicesFixture.h"

#include <gtest/gtest.h>

using namespace sd;
using namespace sd::test;

namespace {

class EndgameRewards : public ::testing::Test {
protected:
    void SetUp() override {
        player = &GameObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
        results = &GameObject::create("Endgame").addComponent<EndgameUIController>();
        results->x2Group = Ref<GameObject>(GameObject::create("X2Group"));
        results->coinEarnedAmount = 120;
        // The screen's own payout is not run here, so the balance is set to the earned 120 by
        // hand; doubling then means 120 + 120 = 240.
        player->setCoin(120);
        // Ads load on a worker thread; a busy machine may need more than the fixture's settling.
        for (int i = 0; i < 500 && !services.bridge->canShowRewardHigh(); ++i)
            services.settle();
        // A fatal failure in SetUp skips the test body, so no test runs without a ready ad.
        ASSERT_TRUE(services.bridge->canShowRewardHigh());
    }

    Services services;
    PlayerPersistentData* player = nullptr;
    EndgameUIController* results = nullptr;
};

TEST_F(EndgameRewards, AWatchedAdDoublesTheCoinsOnce) {
    results->X2Coin();
    services.watchAndClose();
    EXPECT_EQ(player->Coin(), 240);
    EXPECT_FALSE(results->x2Group->activeSelf());
}

TEST_F(EndgameRewards, AnAdClosedEarlyPaysNothing) {
    results->X2Coin();
    services.watchAndClose(0.5f);
    EXPECT_EQ(player->Coin(), 120);
    EXPECT_TRUE(results->x2Group->activeSelf());
}

} // namespace
