/*
 * Runs the shop screen from its real template against three dolls and two vehicles, checking which
 * items a tab lists, how a tap buys and how the gamepad moves between tabs. Each test opens the
 * shop with ShowShopChar, then reads the active rows under the grid and the player's coins. Rows
 * are fetched again after a tab change, because switching tabs replaces what is listed.
 */
#include "game/screens/MenuShopUI.h"

#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/screens/ShopItemMenu.h"
#include "tests/game/screens/ShopFixture.h"

using namespace sd;

namespace sd::test {
namespace {

class MenuShop : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // Each list starts with a free entry that the shop has to leave out, so two dolls and one
        // vehicle remain for sale.
        makeFlow({{0, 0, "Stickman"}, {1, 500, "Robot"}, {2, 900, "Ninja"}},
                 {{0, 0, "Cart"}, {5, 700, "Rocket"}});
        menuPanel = &GameObject::create("MenuPanel");
        shop = instantiate("UI/MenuShop")->getComponent<MenuShopUI>();
        // Has to be set before the shop opens, since opening hides this panel and closing shows it
        // again.
        shop->menuPanel = Ref<GameObject>(*menuPanel);
    }
    std::vector<ShopItemMenu*> rows() const {
        std::vector<ShopItemMenu*> found;
        for (Transform* child : shop->grid->transform().children())
            if (child->gameObject().activeSelf())
                found.push_back(child->gameObject().getComponent<ShopItemMenu>());
        return found;
    }
    // The second child of a tab button is its selected look. The index is not checked, so tab must
    // be 0 to 3.
    bool selectedLook(int tab) const {
        return shop->buttonsCategory[std::size_t(tab)]->transform().child(1).gameObject().activeSelf();
    }

    GameObject* menuPanel = nullptr;
    MenuShopUI* shop = nullptr;
};

} // namespace

TEST_F(MenuShop, TabListsOnlyPricedItemsAndCoversTheMenu) {
    ASSERT_EQ(shop->buttonsCategory.size(), 4u);
    shop->ShowShopChar();
    EXPECT_FALSE(menuPanel->activeSelf());
    EXPECT_TRUE(shop->shopdialog->activeSelf());
    auto dolls = rows();
    ASSERT_EQ(dolls.size(), 2u) << "no free doll, no none row";
    EXPECT_EQ(dolls[0]->labelName->text, "Robot");
    EXPECT_EQ(dolls[1]->itemString, "DOLL2");
    EXPECT_TRUE(selectedLook(0));
    EXPECT_FALSE(selectedLook(1));

    shop->buttonsCategory[1]->getComponent<UIButton>()->onClick(); // the vehicle tab
    auto vehicles = rows();
    ASSERT_EQ(vehicles.size(), 1u) << "the doll rows are cleared";
    EXPECT_EQ(vehicles[0]->itemString, "VEHICLE5");
    EXPECT_FALSE(selectedLook(0));
    EXPECT_TRUE(selectedLook(1));
    EXPECT_FALSE(shop->buttonsCategory[1]->transform().child(2).gameObject().activeSelf());

    shop->closeButton->onClick();
    EXPECT_TRUE(menuPanel->activeSelf());
    EXPECT_FALSE(shop->shopdialog->activeSelf());
    EXPECT_TRUE(rows().empty());
}

TEST_F(MenuShop, TapBuysALockedItemAndDoesNothingForAnOwnedOne) {
    // Exactly the price of Robot and 400 short of Ninja, so one tap is refused and the other
    // leaves 0 coins.
    player->setCoin(500);
    shop->ShowShopChar();
    ShopItemMenu& robot = *rows()[0];
    ShopItemMenu& ninja = *rows()[1];
    ninja.clickItem();
    EXPECT_EQ(player->Coin(), 500);
    EXPECT_TRUE(ninja.locker->activeSelf());

    robot.clickItem();
    EXPECT_EQ(player->Coin(), 0);
    EXPECT_FALSE(robot.locker->activeSelf());
    EXPECT_TRUE(player->hasShopItem("DOLL1", 1));

    player->setCoin(1000);
    robot.clickItem();
    EXPECT_EQ(player->Coin(), 1000) << "owned: nothing to buy again";
    EXPECT_TRUE(shop->shopdialog->activeSelf());
    EXPECT_EQ(ninja.sprPrice->spriteName, "btn_xanh");
}

// The gamepad's shoulder buttons step through the tabs, round from the last to the first.
TEST_F(MenuShop, ShoulderButtonsStepThroughTheTabs) {
    auto shoulder = [&](Key k) {
        // A press is one frame down and one frame up, so that two presses of the same button in a
        // row count as two steps.
        for (bool down : {true, false}) {
            Input::injectKey(k, down);
            Input::beginFrame();
            engine.frame(1.f / 60.f);
        }
    };
    shoulder(Key::PadRightShoulder);
    EXPECT_FALSE(shop->shopdialog->activeSelf()) << "nothing while the shop is closed";
    shop->ShowShopChar();
    shoulder(Key::PadRightShoulder);
    EXPECT_EQ(shop->t, SHOP_TYPE::VEHICLE);
    EXPECT_TRUE(selectedLook(1));
    // From tab 1 the first step left reaches tab 0 and the second goes round to tab 3.
    shoulder(Key::PadLeftShoulder);
    shoulder(Key::PadLeftShoulder);
    EXPECT_EQ(shop->t, SHOP_TYPE::PROP);
    EXPECT_TRUE(selectedLook(3));
    // Injected keys live in static input state, which would otherwise carry over into later tests.
    Input::reset();
}

} // namespace sd::test
