#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"

#include <string>

namespace sd {

class MenuUIController;
class PlayerPersistentData;
class UILabel;
class UISprite;

// One entry of the menu's level list: a tap plays an owned level or buys a locked one; while the balance is
// below the price, a video button offers one trial play for a rewarded ad.
class LevelItemUI : public Component {
public:
    /// Pictures taller than this are scaled down to it.
    static constexpr float maxPictureHeight = 120;

    int id = 0;
    int price = 0;
    /// Owned-item id ("LEVEL3").
    std::string itemString;
    TemplateRef connectingLevelPrefab;
    Ref<MenuUIController> menuUI;
    Ref<PlayerPersistentData> playerPersistentData;
    Ref<UILabel> labelName;
    Ref<UILabel> labelPrice;
    Ref<UISprite> sprItem;
    Ref<UISprite> sprPrice;
    Ref<GameObject> locker;
    Ref<GameObject> videoButton;

    static void reflect(Fields<LevelItemUI>& f);

    // The picture sprite of a level: "startlevel" for level 999, otherwise "level" and the id.
    static std::string pictureOf(int levelId);

    void setItem(int id, const std::string& name, int price, MenuUIController& menuUI, const TemplateRef& lv);
    // The lock follows ownership again.
    void ReCheckItem();
    void unlock();
    void OnCoinAmountChange(int coin);
    void clickItem();
    void watchVideoFreeTrial();

    void awake() override;
    void onDestroy() override;

private:
    bool owned() const;
    Routine fitPicture();

    bool listening_ = false;
};

} // namespace sd
