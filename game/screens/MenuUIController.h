#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"

#include <string>
#include <vector>

namespace sd {

class AchievementItem;
class AudioSource;
class GameFlowData;
class LevelItemUI;
class MenuShopUI;
class MenuMultilang;
class PlayerPersistentData;
class UIButton;
class UIGrid;
class UILabel;
class UIScrollView;
class UISprite;
class UIWidget;

// The menu scene's screens: the main menu, the level list (buy a level or play an owned one) and the
// achievements list. Both lists are built the first time they are opened and reused while the scene lives.
class MenuUIController : public Component {
public:
    Ref<GameFlowData> gameFlowData;
    Ref<PlayerPersistentData> playerPersistentData;
    Ref<GameObject> menuPanel;
    Ref<GameObject> levelPanel;
    Ref<GameObject> panelAchie;
    Ref<UIGrid> levelGrid;
    TemplateRef levelItemPrefab;
    std::vector<Ref<LevelItemUI>> lstLevelItem;
    /// The last buy request: item id, price and entry.
    std::string mString;
    int mPrice = 0;
    Ref<LevelItemUI> mProccessing;
    Ref<AudioSource> bgMusic;
    Ref<MenuMultilang> menuLang;
    Ref<UISprite> sprSound;
    Ref<UISprite> sprSlow;
    Ref<GameObject> ButtonGdpr;
    Ref<UIGrid> gridAchie;
    Ref<UIScrollView> scrollViewAchie;
    TemplateRef achieItemPrefab;
    std::vector<Ref<AchievementItem>> listAchieItems;
    Ref<UILabel> comptetedStats;
    /// Its width shows the completed share: 8.2 pixels per percent.
    Ref<UIWidget> completedAmount;
    /// The menu's shop, opened over the main menu.
    Ref<MenuShopUI> menuShop;
    /// Buttons whose clicks run the handlers of the same name.
    Ref<UIButton> buttonPlay, buttonEditor, buttonAchie, buttonShop, buttonSound, buttonSlow,
        buttonLevelsBack, buttonAchieBack;

    static void reflect(Fields<MenuUIController>& f);

    void ShowLevels();
    void HideLevels();
    void ToEditorMode();
    void ShowAchie();
    void HideAchie();
    void Sound();
    void Slow();
    void Share() {}
    void WatchAdsFreeCoin();
    void FreeUnlock();
    void unlock();
    void HideConfirmUnlock() {}
    void OnCornfirmAds();

    void LoadLevel(const TemplateRef& lv, bool isFreeTrial);
    void ShowConfirmUnlock(const std::string& mapString, int price, LevelItemUI& levelItemUI);
    void unlockItem(const std::string& itemString, int price, LevelItemUI& mapItemUI);
    void CheckUnlockLevels();
    // The sound and slow-motion buttons show the stored switches again (the settings panel changes them too).
    void refreshToggles();
    void UpdateAchie();

    // The summary's completed share: n × 100 / total in single precision, rounded half to even.
    static int completedPercent(int completed, int total);
    // The width of the completed-share bar for a percentage, truncated.
    static float completedWidth(int percent);

    // The `menu` state-dump key: the panel shown, the level entries and the achievement summary.
    Json dump() const;

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    int countCompleted() const;
    void setSummary();
    void bindButtons();
    void showSoundSprite();
    void showSlowSprite();
};

} // namespace sd
