/*
 * Runs the shop's coin display against a real player record and checks that a balance change
 * reaches the label inside setCoin itself, with no frame in between. Frames matter only for
 * start-up, for the tweens to finish and for destroyed objects to go. The tests also pin the
 * single shared instance, the price check and the removal of the listener.
 */
#include "game/screens/ShopCoinUI.h"

#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/UILabel.h"
#include "tests/game/screens/ShopFixture.h"

using namespace sd;

namespace sd::test {
namespace {

class CoinDisplay : public ShopTest {
protected:
    // Builds from the shipped template, so the label arrives with the position and rotation tweens
    // that the tests look up.
    ShopCoinUI& makeDisplay() { return *instantiate("UI/ShopCoin")->getComponent<ShopCoinUI>(); }
};

} // namespace

TEST_F(CoinDisplay, ShowsTheBalanceAndJumpsAtEveryChange) {
    player->setCoin(120);
    ShopCoinUI& display = makeDisplay();
    engine.run(60); // starts and lets the first jump settle
    UILabel& label = *display.lbCoin;
    auto& jump = *label.getComponent<TweenPosition>();
    auto& turn = *label.getComponent<TweenRotation>();
    EXPECT_EQ(label.text, "120");
    EXPECT_FALSE(jump.enabled()) << "the jump has finished";
    EXPECT_NEAR(label.transform().localPosition().y, jump.to.y, 1e-3f);

    player->setCoin(75);
    EXPECT_EQ(label.text, "75");
    EXPECT_TRUE(jump.enabled());
    EXPECT_TRUE(turn.enabled());
    EXPECT_NEAR(label.transform().localPosition().y, jump.from.y, 1e-3f) << "back at the start of the jump";
    // Angles read back in the range 0 to 360, so a negative starting tilt of -10 would show as
    // 350.
    EXPECT_NEAR(label.transform().localEulerAngles().z, 360 + turn.from.z, 1e-2f);
    engine.run(60);
    EXPECT_NEAR(label.transform().localPosition().y, jump.to.y, 1e-3f);
}

TEST_F(CoinDisplay, LaterCopyDestroysItselfAndTheFirstStaysAcrossLoads) {
    ShopCoinUI& first = makeDisplay();
    makeDisplay();
    engine.frame(0.02f);
    EXPECT_EQ(ShopCoinUI::instance().get(), &first);
    std::size_t alive = 0;
    // The survivor has left the active scene, so the count has to cover the loaded scenes
    // together.
    for (Scene* scene : engine.scenes().loaded())
        alive += scene->findObjectsOfType<ShopCoinUI>().size();
    EXPECT_EQ(alive, 1u);
    EXPECT_NE(&first.gameObject().scene(), &engine.scenes().active()) << "kept in the process-wide scene";
    first.SetCoin(false);
    EXPECT_FALSE(first.coin->activeSelf());
}

TEST_F(CoinDisplay, EnoughCoinMeansAtLeastThePrice) {
    player->setCoin(300);
    EXPECT_TRUE(ShopCoinUI::CheckEnoughCoin(300));
    EXPECT_FALSE(ShopCoinUI::CheckEnoughCoin(301));
}

TEST_F(CoinDisplay, StopsListeningWhenDestroyed) {
    ShopCoinUI& display = makeDisplay();
    engine.frame(0.02f);
    // Counted after a frame, once the display has subscribed; other listeners may be included,
    // hence the comparison with one less.
    std::size_t listening = player->OnCoinChange.size();
    GameObject::destroy(display.gameObject());
    engine.frame(0.02f);
    EXPECT_EQ(player->OnCoinChange.size(), listening - 1);
    EXPECT_FALSE(ShopCoinUI::instance());
}

} // namespace sd::test
