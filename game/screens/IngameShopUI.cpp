/*
 * Shows the items of one category at a time and turns the chosen id into a call on the game
 * controller. showList rebuilds the rows and records the category and, for props, the placer that
 * asked. update reads that category to step to a neighbouring list, and useItem reads that placer
 * to know where a prop goes. awake registers the list as the handler for prop placers, and
 * onDestroy withdraws it.
 */
#include "game/screens/IngameShopUI.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/StateDump.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/core/GameController.h"
#include "game/core/InstantiateObject.h"
#include "game/core/PropPlacer.h"
#include "game/progress/GameFlowData.h"
#include "game/screens/ItemPicture.h"
#include "game/screens/ShopItemUI.h"

namespace sd {

SD_COMPONENT(IngameShopUI);

namespace {
// The list that placers open; a list going away leaves a newer one's handler alone.
Ref<IngameShopUI> placerList;
} // namespace

void IngameShopUI::reflect(Fields<IngameShopUI>& f) {
    f.inherit<ShopListUI>()
        .field("lbBanner", &IngameShopUI::lbBanner, "title label")
        .field("dialog", &IngameShopUI::dialog, "the list panel")
        .field("closeButton", &IngameShopUI::closeButton, "closes the list without a choice");
}

void IngameShopUI::awake() {
    ShopListUI::awake();
    gameController = GameController::instance;
    // The handler below captures nothing and looks the list up through this reference, so the list
    // created last is the one that opens.
    placerList = Ref<IngameShopUI>(*this);
    PropPlacer::chooseHandler() = [](PropPlacer& placer) {
        if (placerList) placerList->showList(SHOP_TYPE::PROP, &placer);
    };
    if (UIButton* close = closeButton ? closeButton->getComponent<UIButton>() : nullptr)
        close->onClick.add(this, [this] { hide(); });
    // The callback captures this, so onDestroy has to remove the entry under the same name and
    // owner.
    StateDump::add(
        "itemList",
        [this] {
            return Json{{"open", isOpen()}, {"type", std::string(sd::name(t))}};
        },
        this);
}

void IngameShopUI::update() {
    // Stepping passes no placer, so leaving the prop list this way would lose the one it was
    // opened for.
    if (!dialog || !dialog->activeInHierarchy() || t == SHOP_TYPE::PROP) return;
    int step = Input::getKeyDown(Key::PadRightShoulder)  ? 1
               : Input::getKeyDown(Key::PadLeftShoulder) ? -1
                                                         : 0;
    if (step == 0) return;
    constexpr SHOP_TYPE lists[] = {SHOP_TYPE::DOLL, SHOP_TYPE::VEHICLE, SHOP_TYPE::KIT};
    int index = t == SHOP_TYPE::VEHICLE ? 1 : t == SHOP_TYPE::KIT ? 2 : 0;
    // Adding 3 keeps the sum from going negative: a left step from the doll list gives (0 - 1 + 3)
    // % 3 = 2, the kit list, and a right step from there gives (2 + 1 + 3) % 3 = 0.
    showList(lists[(index + step + 3) % 3], nullptr);
}

void IngameShopUI::onDestroy() {
    StateDump::remove("itemList", this);
    if (UIButton* close = closeButton ? closeButton->getComponent<UIButton>() : nullptr)
        close->onClick.remove(this);
    if (placerList != this) return;
    placerList.reset();
    PropPlacer::chooseHandler() = nullptr;
}

void IngameShopUI::showList(SHOP_TYPE type, PropPlacer* placer) {
    clearRows(); // a list opened over an open one would otherwise hold its rows twice
    if (dialog) dialog->setActive(true);
    // Replaced on every opening, so a placer from an earlier prop list is not kept for another
    // category.
    placerProccessing = placer ? Ref<PropPlacer>(*placer) : Ref<PropPlacer>();
    t = type;
    // Indexed by the numeric value of SHOP_TYPE, so the order here must follow the enum.
    constexpr const char* banners[] = {"selectdoll", "selectvehicle", "selectkit", "selectprop"};
    if (int(t) < 0 || int(t) > 3) return;
    std::string language = gameFlowData ? gameFlowData->text(banners[int(t)]) : banners[int(t)];
    if (lbBanner) lbBanner->text = language;

    // Id -1 at price 0 is the choice of no item. The doll list gets no such row, so a doll can be
    // swapped but not removed here.
    if (t != SHOP_TYPE::DOLL)
        if (ShopItemUI* none = addRow<ShopItemUI>())
            none->setItem(-1, gameFlowData ? gameFlowData->text("none") : "none", 0, t, *this);
    for (const TemplateRef& item : pool(t)) {
        const Template* itemTemplate = item.get();
        if (!itemTemplate) continue;
        std::optional<ItemInfo> info = InstantiateObject::infoOf(*itemTemplate);
        if (!info) continue;
        // Runs before the row is filled so that the picture can already be in the sprite library.
        // A name that is already there is not rendered again.
        ItemPicture::prepare(ShopItemRow::pictureOf(t, info->id), *itemTemplate);
        if (ShopItemUI* row = addRow<ShopItemUI>())
            row->setItem(info->id, info->itemName, info->price, t, *this);
    }
    resetGrid();
}

void IngameShopUI::useItem(int id, SHOP_TYPE type) {
    // awake may have run before the controller existed, so an empty reference is looked up once
    // more.
    if (!gameController) gameController = GameController::instance;
    if (gameController) {
        switch (type) {
        case SHOP_TYPE::DOLL:
            gameController->createDoll(id);
            break;
        case SHOP_TYPE::VEHICLE:
            gameController->createVehicle(id);
            break;
        case SHOP_TYPE::KIT:
            gameController->createKit(id);
            break;
        case SHOP_TYPE::PROP:
            if (placerProccessing)
                gameController->placeProp(id, *placerProccessing);
            else
                Log::warn("prop {} chosen without a placer", id);
            break;
        default:
            break;
        }
    } else {
        Log::warn("item {} of {} chosen without a game controller", id, sd::name(type));
    }
    // The list closes even when the choice could not be applied and only a warning was logged.
    hide();
}

// A dialog under an inactive parent counts as closed, even if its own flag is still on.
bool IngameShopUI::isOpen() const { return dialog && dialog->activeInHierarchy(); }

void IngameShopUI::hide() {
    if (dialog) dialog->setActive(false);
    clearRows();
}

} // namespace sd
