/*
 * Drives the in-game shop through its UI template. A test fills the catalogue with makeFlow, sets
 * a balance, opens a list with showList and reads the row widgets back from the grid. Taps go
 * through clickItem or the button's onClick, and their effect is checked both in the player data
 * (coins, owned items) and on the row itself (lock, tick, price badge). Rows live no longer than
 * their list, so tests that count rows after a list closes hide the shop, run a frame and call
 * rows() again.
 */
#include "game/screens/IngameShopUI.h"

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "game/core/InstantiateObject.h"
#include "game/core/PropPlacer.h"
#include "game/screens/ShopItemUI.h"
#include "tests/game/screens/ShopFixture.h"

using namespace sd;

namespace sd::test {

// An item template root the shop recognises by its inherited shop fields.
struct ShopTestItem : InstantiateObject {
    static void reflect(Fields<ShopTestItem>& f) { f.inherit<InstantiateObject>(); }
};
// Registration makes the type known to the component registry by its name.
SD_COMPONENT(ShopTestItem);

namespace {

class IngameShop : public ShopTest {
protected:
    // Stores the shop in the fixture as well as returning it. It has to run before rows(), which
    // dereferences shop without a check.
    IngameShopUI& openShop() {
        shop = instantiate("UI/IngameShop")->getComponent<IngameShopUI>();
        return *shop;
    }
    // Returns the active children in grid order, which is why tests can index them: in a list with
    // a none row, that row is at 0. The pointers go stale once the list closes.
    std::vector<ShopItemUI*> rows() const {
        std::vector<ShopItemUI*> found;
        for (Transform* child : shop->grid->transform().children())
            if (child->gameObject().activeSelf())
                found.push_back(child->gameObject().getComponent<ShopItemUI>());
        return found;
    }
    // Reads the widget's own active flag, not the player's ownership, so the tests check what the
    // row displays.
    static bool locked(const ShopItemRow& row) { return row.locker->activeSelf(); }
    static bool ticked(const ShopItemRow& row) { return row.ownedMark->activeSelf(); }

    IngameShopUI* shop = nullptr;
};

} // namespace

// The id is appended to the type name as it stands, so -1 gives "VEHICLE-1". The picture name is
// the lower-case form, and LEVEL yields an empty one.
TEST(ShopItemNames, ItemIdPictureAndBadgeFollowCategoryIdAndBalance) {
    struct Case {
        SHOP_TYPE t;
        int id;
        const char* itemString;
        const char* picture;
    } cases[] = {{SHOP_TYPE::DOLL, 3, "DOLL3", "doll3"},
                 {SHOP_TYPE::VEHICLE, -1, "VEHICLE-1", "vehicle-1"},
                 {SHOP_TYPE::KIT, 12, "KIT12", "kit12"},
                 {SHOP_TYPE::PROP, 0, "PROP0", "prop0"},
                 {SHOP_TYPE::LEVEL, 2, "LEVEL2", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(ShopItemRow::itemStringOf(c.t, c.id), c.itemString);
        EXPECT_EQ(ShopItemRow::pictureOf(c.t, c.id), c.picture);
    }
    // The first argument is the price and the second the balance. The price must be strictly below
    // the balance for btn_xanh: 99 against 100 gets it, 100 against 100 does not.
    EXPECT_EQ(ShopItemRow::badgeFor(99, 100), "btn_xanh");
    EXPECT_EQ(ShopItemRow::badgeFor(100, 100), "btn_xam") << "an exact balance is not shown as affordable";
    EXPECT_EQ(ShopItemRow::badgeFor(101, 100), "btn_xam");
}

TEST_F(IngameShop, DollListHasNoNoneRowOthersStartWithAnUnlockedOne) {
    // Each entry is id, price and name. The first list holds the dolls and the second the
    // vehicles.
    makeFlow({{0, 0, "Stickman"}, {1, 500, "Robot"}}, {{4, 300, "Cart"}});
    openShop().showList(SHOP_TYPE::DOLL, nullptr);
    EXPECT_TRUE(shop->dialog->activeSelf());
    EXPECT_EQ(shop->lbBanner->text, "Choose a doll");
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[0]->id, 0);
    EXPECT_EQ(rows()[1]->labelName->text, "Robot");

    shop->hide();
    // Hidden rows are gone after the next frame, so without this step the count below could still
    // include the dolls.
    engine.frame(0.02f);
    shop->showList(SHOP_TYPE::VEHICLE, nullptr);
    ASSERT_EQ(rows().size(), 2u) << "the doll rows are gone";
    ShopItemUI& none = *rows()[0];
    EXPECT_EQ(none.id, -1);
    EXPECT_EQ(none.labelName->text, "None");
    EXPECT_EQ(none.sprItem->spriteName, "vehicle-1");
    EXPECT_FALSE(locked(none));
    EXPECT_TRUE(none.owned());
    EXPECT_FALSE(none.sprPrice->gameObject().activeSelf()) << "choosing nothing shows no price";
    EXPECT_TRUE(rows()[1]->sprPrice->gameObject().activeSelf());
    EXPECT_EQ(rows()[1]->itemString, "VEHICLE4");
    EXPECT_EQ(shop->lbBanner->text, "Choose a vehicle");
}

TEST_F(IngameShop, OwnedItemsShowNoLockOthersDo) {
    makeFlow({{3, 0, "Clown"}, {1, 500, "Robot"}, {2, 800, "Ninja"}});
    // Unlocking goes by item id, not by position: DOLL2 is the third row, because the list keeps
    // the catalogue order 3, 1, 2.
    player->unlockItem("DOLL2");
    openShop().showList(SHOP_TYPE::DOLL, nullptr);
    auto list = rows();
    EXPECT_TRUE(locked(*list[0])) << "free but not owned";
    EXPECT_TRUE(locked(*list[1]));
    EXPECT_FALSE(locked(*list[2]));
    // The pairing of tick and lock holds for real items. The none row at the end of this test has
    // neither.
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(ticked(*list[i]), !locked(*list[i]))
            << "row " << i << ": a tick exactly where there is no lock";

    player->setCoin(1000);
    list[1]->clickItem();
    shop->unlock(); // the purchase dialog's confirm
    EXPECT_FALSE(locked(*list[1]));
    EXPECT_TRUE(ticked(*list[1])) << "a bought item shows the tick at once";

    shop->hide();
    engine.frame(0.02f);
    makeFlow({{3, 0, "Clown"}}, {{4, 300, "Cart"}});
    shop->showList(SHOP_TYPE::VEHICLE, nullptr);
    EXPECT_FALSE(ticked(*rows()[0])) << "the none row is owned but shows no tick";
}

TEST_F(IngameShop, AListLongerThanItsViewShowsThatMoreLiesBelowUntilScrolledToTheEnd) {
    std::vector<Item> vehicles;
    // Ids 0 to 11 give twelve vehicles, and the none row makes thirteen.
    for (int id = 0; id < 12; ++id)
        vehicles.push_back({id, 100 * id, "Cart"});
    makeFlow({{0, 0, "Stickman"}}, vehicles);
    openShop().showList(SHOP_TYPE::DOLL, nullptr);
    engine.frame(0.02f);
    // The two markers have different parents: MoreAbove is inside the view, MoreBelow beside it in
    // the panel. The result of find is dereferenced directly, so renaming either node in the
    // template breaks this test.
    GameObject& above = shop->transform().find("Dialog/Panel/View/MoreAbove")->gameObject();
    GameObject& below = shop->transform().find("Dialog/Panel/MoreBelow")->gameObject();
    EXPECT_FALSE(above.activeSelf());
    EXPECT_FALSE(below.activeSelf()) << "one row fits";

    shop->hide();
    engine.frame(0.02f);
    shop->showList(SHOP_TYPE::VEHICLE, nullptr);
    engine.frame(0.02f);
    EXPECT_FALSE(above.activeSelf());
    EXPECT_TRUE(below.activeSelf()) << "thirteen rows do not";

    UIScrollView& scroll =
        *shop->transform().find("Dialog/Panel/View")->gameObject().getComponent<UIScrollView>();
    // One large wheel step aims past the end of the list. The 60 frames that follow, 1.2 seconds
    // in total, give the scroll time to come to rest there.
    scroll.scrollWheel({0, -20});
    for (int i = 0; i < 60; ++i)
        engine.frame(0.02f);
    EXPECT_TRUE(above.activeSelf());
    EXPECT_FALSE(below.activeSelf()) << "at the end nothing lies below";
}

TEST_F(IngameShop, TapBuysAtExactlyTheBalanceButNotOneCoinShort) {
    makeFlow({{1, 500, "Robot"}, {2, 501, "Ninja"}});
    player->setCoin(500);
    openShop().showList(SHOP_TYPE::DOLL, nullptr);
    ShopItemUI& robot = *rows()[0];
    ShopItemUI& ninja = *rows()[1];
    EXPECT_EQ(robot.sprPrice->spriteName, "btn_xam");

    // The refusal is tried first, while the 500 coins are still there. After the robot is bought
    // the balance is 0, and a refusal would say nothing about the one missing coin.
    ninja.clickItem();
    EXPECT_EQ(player->Coin(), 500);
    EXPECT_TRUE(locked(ninja));
    EXPECT_FALSE(player->hasShopItem("DOLL2", 2));
    EXPECT_TRUE(shop->iString.empty()) << "a refused purchase is not remembered";

    // Going through the button also proves that a tap on the row reaches the purchase. The price
    // equals the balance here, so the tap buys although the badge reads btn_xam.
    robot.getComponent<UIButton>()->onClick(); // a tap on the row
    EXPECT_EQ(player->Coin(), 0);
    EXPECT_FALSE(locked(robot));
    EXPECT_TRUE(player->hasShopItem("DOLL1", 1));
    EXPECT_EQ(shop->iString, "DOLL1");
    EXPECT_EQ(shop->iPrice, 500);
    EXPECT_TRUE(shop->dialog->activeSelf()) << "a bought item is not used at once";

    // The robot is owned by now, so this tap charges nothing and closes the dialog.
    robot.clickItem();
    EXPECT_EQ(player->Coin(), 0) << "the second tap uses it";
    EXPECT_FALSE(shop->dialog->activeSelf());
}

TEST_F(IngameShop, FreeItemIsBoughtForNothingOnTheFirstTap) {
    makeFlow({{3, 0, "Clown"}});
    // A balance other than 0 makes a wrongly charged amount visible.
    player->setCoin(40);
    openShop().showList(SHOP_TYPE::DOLL, nullptr);
    ShopItemUI& clown = *rows()[0];
    EXPECT_TRUE(locked(clown));
    clown.clickItem();
    EXPECT_TRUE(player->hasShopItem("DOLL3", 3));
    EXPECT_FALSE(locked(clown));
    EXPECT_EQ(player->Coin(), 40);
    EXPECT_TRUE(shop->dialog->activeSelf());
}

TEST_F(IngameShop, CoinChangesAndPurchasesUpdateEveryOpenBadge) {
    makeFlow({{1, 100, "Robot"}, {2, 300, "Ninja"}});
    player->setCoin(200);
    openShop().showList(SHOP_TYPE::DOLL, nullptr);
    ShopItemUI& robot = *rows()[0];
    ShopItemUI& ninja = *rows()[1];
    EXPECT_EQ(robot.sprPrice->spriteName, "btn_xanh");
    EXPECT_EQ(ninja.sprPrice->spriteName, "btn_xam");

    // 301 is the lowest balance that turns the badge of a 300 coin item, as 300 itself would leave
    // it at btn_xam.
    player->setCoin(301);
    EXPECT_EQ(ninja.sprPrice->spriteName, "btn_xanh");

    robot.clickItem(); // 201 left
    EXPECT_EQ(ninja.sprPrice->spriteName, "btn_xam");
    // The badge follows price and balance even for an owned item: 100 is still below 201.
    EXPECT_EQ(robot.sprPrice->spriteName, "btn_xanh");
}

TEST_F(IngameShop, ClosedRowsStopListeningToTheBalance) {
    makeFlow({{1, 100, "Robot"}, {2, 300, "Ninja"}}, {{0, 50, "Cart"}});
    // Other objects may listen too, so the checks compare against this count instead of 0.
    std::size_t before = player->OnCoinChange.size();
    openShop().showList(SHOP_TYPE::VEHICLE, nullptr);
    EXPECT_EQ(player->OnCoinChange.size(), before + 1) << "the none row does not listen";
    shop->hide();
    engine.frame(0.02f);
    EXPECT_EQ(rows().size(), 0u);
    EXPECT_EQ(player->OnCoinChange.size(), before);
    player->setCoin(10); // would reach destroyed rows
}

TEST_F(IngameShop, TouchedPlacerOpensThePropListForItself) {
    makeFlow({}, {}, {}, {{3, 200, "Bomb"}});
    openShop();
    PropPlacer& placer = GameObject::create("Placer").addComponent<PropPlacer>();
    // The placer is never handed the shop here, so the shop must be open for business before
    // Choose is called.
    placer.Choose();
    EXPECT_EQ(shop->t, SHOP_TYPE::PROP);
    EXPECT_EQ(shop->placerProccessing.get(), &placer);
    EXPECT_EQ(shop->lbBanner->text, "Choose a prop");
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[1]->sprItem->spriteName, "prop3");
}

// The shoulder buttons step between the doll, vehicle and kit lists; the prop list stays with its placer.
TEST_F(IngameShop, ShoulderButtonsStepBetweenTheItemLists) {
    // One press takes two frames, key down and key up. Without the release the next press of the
    // same button would not be a new one.
    auto shoulder = [&](Key k) {
        for (bool down : {true, false}) {
            Input::injectKey(k, down);
            Input::beginFrame();
            engine.frame(1.f / 60.f);
        }
    };
    openShop().showList(SHOP_TYPE::KIT, nullptr);
    // KIT is the last of the three lists, so stepping right wraps to DOLL, and stepping left from
    // there wraps back.
    shoulder(Key::PadRightShoulder);
    EXPECT_EQ(shop->t, SHOP_TYPE::DOLL);
    shoulder(Key::PadLeftShoulder);
    EXPECT_EQ(shop->t, SHOP_TYPE::KIT);
    shop->showList(SHOP_TYPE::PROP, nullptr);
    shoulder(Key::PadRightShoulder);
    EXPECT_EQ(shop->t, SHOP_TYPE::PROP);
    // Input is shared by the whole process, so its state is cleared for the tests that follow.
    Input::reset();
}

} // namespace sd::test
