/*
 * Switches between the main menu, level list and achievements panels and fills the two lists from
 * the data held by GameFlowData. awake fetches the shared data objects, hooks up the buttons and
 * draws the two toggles; start then applies the language and follows later changes of it. The
 * entries built into the grids are also kept in lstLevelItem and listAchieItems, which the refresh
 * methods walk. Purchases end in unlockItem, which unlocks an entry only after the player data
 * accepts the sale. LoadLevel leaves the chosen level in GameFlowData before it asks for the
 * gameplay scene.
 */
#include "game/screens/MenuUIController.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StateDump.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "game/core/GameData.h"
#include "game/progress/CompositeFormat.h"
#include "game/progress/GameFlowData.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/screens/AchievementItem.h"
#include "game/screens/ItemPicture.h"
#include "game/screens/LevelItemUI.h"
#include "game/screens/MenuMultilang.h"
#include "game/screens/MenuShopUI.h"
#include "game/services/PelmoraBridge.h"
#include "game/startup/LoadUIAsync.h"

#include <cmath>

namespace sd {

SD_COMPONENT(MenuUIController);

void MenuUIController::reflect(Fields<MenuUIController>& f) {
    f.field("menuPanel", &MenuUIController::menuPanel, "main menu panel")
        .field("levelPanel", &MenuUIController::levelPanel, "level list panel")
        .field("panelAchie", &MenuUIController::panelAchie, "achievements panel")
        .field("levelGrid", &MenuUIController::levelGrid, "grid of the level list")
        .field("levelItemPrefab", &MenuUIController::levelItemPrefab, "LevelItemUI template")
        .field("bgMusic", &MenuUIController::bgMusic, "background music")
        .field("menuLang", &MenuUIController::menuLang, "menu captions")
        .field("sprSound", &MenuUIController::sprSound, "sound toggle sprite")
        .field("sprSlow", &MenuUIController::sprSlow, "slow-motion toggle sprite")
        .field("ButtonGdpr", &MenuUIController::ButtonGdpr, "privacy-options button")
        .field("gridAchie", &MenuUIController::gridAchie, "grid of the achievements list")
        .field("scrollViewAchie", &MenuUIController::scrollViewAchie, "scroll view of the achievements list")
        .field("achieItemPrefab", &MenuUIController::achieItemPrefab, "AchievementItem template")
        .field("comptetedStats", &MenuUIController::comptetedStats, "achievements summary")
        .field("completedAmount", &MenuUIController::completedAmount, "completed-share bar")
        .field("menuShop", &MenuUIController::menuShop, "the menu's shop")
        .field("buttonPlay", &MenuUIController::buttonPlay)
        .field("buttonEditor", &MenuUIController::buttonEditor)
        .field("buttonAchie", &MenuUIController::buttonAchie)
        .field("buttonShop", &MenuUIController::buttonShop)
        .field("buttonSound", &MenuUIController::buttonSound)
        .field("buttonSlow", &MenuUIController::buttonSlow)
        .field("buttonLevelsBack", &MenuUIController::buttonLevelsBack)
        .field("buttonAchieBack", &MenuUIController::buttonAchieBack);
}

void MenuUIController::awake() {
    gameFlowData = GameFlowData::instance();
    playerPersistentData = PlayerPersistentData::instance();
    bindButtons();
    // The callback tests its own Ref, so a dump asked of a controller that is gone yields an empty
    // Json. The trailing `this` is the owner key that onDestroy hands back to StateDump::remove.
    StateDump::add(
        "menu", [self = Ref<MenuUIController>(*this)] { return self ? self->dump() : Json(); }, this);
    if (bgMusic) {
        // Missing player data counts as sound off, so the music is stopped in that case too.
        if (playerPersistentData && playerPersistentData->Sound())
            bgMusic->play();
        else
            bgMusic->stop();
    }
    showSoundSprite();
    showSlowSprite();
    if (menuPanel) menuPanel->setActive(true);
    if (PelmoraBridge::instance) PelmoraBridge::instance->ShowPromotion();
    // Must follow the two steps above: ShowLevels hides the promotion and the main panel again.
    // Run earlier, it would leave the main panel active together with the level list.
    if (gameFlowData && gameFlowData->loadLevelsList) ShowLevels();
    // A change that arrives while the panel is hidden needs no work here, because ShowAchie
    // refreshes an already built list each time it opens.
    if (gameFlowData)
        gameFlowData->OnAchievementsChanged.add(this, [this] {
            if (panelAchie && panelAchie->activeInHierarchy()) UpdateAchie();
        });
}

Json MenuUIController::dump() const {
    auto shown = [](const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); };
    // The first active panel in this order names the screen, so the level list wins if several are
    // active. With none active the name is an empty string.
    std::string panel = shown(levelPanel)   ? "levels"
                        : shown(panelAchie) ? "achievements"
                        : shown(menuPanel)  ? "main"
                                            : "";
    Json levels = Json::array();
    for (const Ref<LevelItemUI>& item : lstLevelItem) {
        if (!item) continue;
        // The lock is read from the locker's own switch, so it is reported even while the list is
        // hidden. The video button is read through its parents and counts as false whenever one of
        // them is inactive.
        levels.push_back({{"id", item->id},
                          {"price", item->price},
                          {"locked", item->locker && item->locker->activeSelf()},
                          {"priceSprite", item->sprPrice ? item->sprPrice->spriteName : ""},
                          {"videoButton", item->videoButton && item->videoButton->activeInHierarchy()}});
    }
    return Json{{"panel", panel},
                {"levels", levels},
                {"achievements",
                 {{"summary", comptetedStats ? comptetedStats->text : ""},
                  {"barWidth", completedAmount ? completedAmount->size.x : 0.f}}}};
}

void MenuUIController::start() {
    if (menuLang && gameFlowData) menuLang->ChangeLanguage(gameFlowData->selectedLangpack);
    // The callback uses gameFlowData without a test because it is registered only when that is
    // set. The open achievements list is filled again since its summary contains translated text.
    if (gameFlowData)
        gameFlowData->OnLanguageChanged.add(this, [this] {
            if (menuLang) menuLang->ChangeLanguage(gameFlowData->selectedLangpack);
            if (panelAchie && panelAchie->activeInHierarchy()) UpdateAchie();
        });
    // Without a bridge the button is switched off, the same as when the bridge reports no GDPR
    // form.
    if (ButtonGdpr) ButtonGdpr->setActive(PelmoraBridge::instance && PelmoraBridge::instance->isHaveGDPR);
}

// The callbacks registered in awake, start and bindButtons capture a plain `this`, so one left
// behind could run on a destroyed controller. A button added to bindButtons must be added to the
// list below as well.
void MenuUIController::onDestroy() {
    StateDump::remove("menu", this);
    if (gameFlowData) {
        gameFlowData->OnAchievementsChanged.remove(this);
        gameFlowData->OnLanguageChanged.remove(this);
    }
    for (const Ref<UIButton>& button : {buttonPlay, buttonEditor, buttonAchie, buttonShop, buttonSound,
                                        buttonSlow, buttonLevelsBack, buttonAchieBack})
        if (button) button->onClick.remove(this);
    if (ButtonGdpr)
        if (auto* button = ButtonGdpr->getComponent<UIButton>()) button->onClick.remove(this);
}

void MenuUIController::bindButtons() {
    // Unset buttons are skipped, so a scene may leave out some of them. `this` is passed as the
    // owner key for the later removal.
    auto bind = [this](const Ref<UIButton>& button, void (MenuUIController::*handler)()) {
        if (button) button->onClick.add(this, [this, handler] { (this->*handler)(); });
    };
    bind(buttonPlay, &MenuUIController::ShowLevels);
    bind(buttonEditor, &MenuUIController::ToEditorMode);
    bind(buttonAchie, &MenuUIController::ShowAchie);
    bind(buttonSound, &MenuUIController::Sound);
    bind(buttonSlow, &MenuUIController::Slow);
    bind(buttonLevelsBack, &MenuUIController::HideLevels);
    bind(buttonAchieBack, &MenuUIController::HideAchie);
    // Bound by hand because the handler belongs to another object; menuShop is looked up at the
    // click, not at binding time.
    if (buttonShop)
        buttonShop->onClick.add(this, [this] {
            if (menuShop) menuShop->ShowShopChar();
        });
    if (ButtonGdpr)
        if (auto* button = ButtonGdpr->getComponent<UIButton>())
            button->onClick.add(this, [this] { OnCornfirmAds(); });
}

void MenuUIController::ShowLevels() {
    if (PelmoraBridge::instance) PelmoraBridge::instance->HidePromotion();
    if (menuPanel) menuPanel->setActive(false);
    if (levelPanel) levelPanel->setActive(true);
    if (!levelGrid || !gameFlowData) return;
    // Children in the grid mean the list was built on an earlier visit, so its entries and
    // lstLevelItem are kept as they are.
    if (levelGrid->transform().childCount() > 0) return;
    lstLevelItem.clear();
    for (const TemplateRef& level : gameFlowData->levelList) {
        std::optional<LevelInfo> info = GameFlowData::levelInfo(level);
        // A negative price keeps a level out of the list, while a price of 0 still gets an entry.
        // Levels whose info can't be read are skipped too.
        if (!info || info->price < 0) continue;
        const Template* levelTemplate = level.get();
        // The picture is prepared from the level's own template, under the key LevelItemUI derives
        // from the level ID, before the entry for that level is made.
        if (levelTemplate) ItemPicture::prepare(LevelItemUI::pictureOf(info->levelID), *levelTemplate);
        const Template* entryTemplate = levelItemPrefab.get();
        GameObject* entry = entryTemplate ? instantiate(*entryTemplate, &levelGrid->transform()) : nullptr;
        LevelItemUI* item = entry ? entry->getComponent<LevelItemUI>() : nullptr;
        // Reached when the template can't be loaded as well as when it lacks the component. Every
        // level uses the same template, so the build stops at the first failure instead of logging
        // the error once per level.
        if (!item) {
            Log::error("level list: the entry template '{}' has no LevelItemUI", levelItemPrefab.path);
            if (entry) GameObject::destroy(*entry);
            return;
        }
        item->setItem(info->levelID, info->levelName, info->price, *this, level);
        entry->transform().setLocalScale({1, 1, 1});
        lstLevelItem.emplace_back(*item);
    }
    // Laid out once, after the last entry is in, rather than after each one.
    levelGrid->reposition();
}

// The entries stay in the grid, which is what lets the next ShowLevels return early.
void MenuUIController::HideLevels() {
    if (PelmoraBridge::instance) PelmoraBridge::instance->ShowPromotion();
    if (menuPanel) menuPanel->setActive(true);
    if (levelPanel) levelPanel->setActive(false);
}

void MenuUIController::ToEditorMode() {
    // Set before the load is requested, so the mode is already in place when loading begins; it is
    // taken back below if no load is under way.
    GameData::gameMode = GameMode::EDITOR;
    LoadUIAsync* loader = LoadUIAsync::instance.get();
    if (loader) loader->LoadGameEditorMode();
    // A scene that failed to load leaves the player in the menu, which must stay in normal mode.
    if (!loader || !loader->isLoading()) GameData::gameMode = GameMode::NORMAL;
}

void MenuUIController::LoadLevel(const TemplateRef& lv, bool isFreeTrial) {
    // Time scale and fixed step are global and would carry over into the level, so both are put
    // back: normal speed and 0.02 seconds, or 50 fixed steps per second.
    Time::setTimeScale(1);
    Time::setFixedDeltaTime(0.02f);
    if (gameFlowData) {
        // LoadGameplay takes no arguments, so the level and the trial flag have to be stored
        // before it is called.
        gameFlowData->levelPrefab = lv;
        gameFlowData->isFreeTrial = isFreeTrial;
    }
    GameData::gameMode = GameMode::NORMAL;
    if (LoadUIAsync::instance) LoadUIAsync::instance->LoadGameplay();
}

void MenuUIController::ShowConfirmUnlock(const std::string& mapString, int price, LevelItemUI& levelItemUI) {
    // Opens no dialog: with enough coins the purchase goes straight through. For a price of 500, a
    // player with 499 coins stops here and the previously stored request stays untouched, while
    // 500 coins pass.
    if (!playerPersistentData || playerPersistentData->Coin() < price) return;
    mString = mapString;
    mPrice = price;
    mProccessing = Ref<LevelItemUI>(levelItemUI);
    unlockItem(mapString, price, levelItemUI);
}

void MenuUIController::unlock() {
    // Repeats the stored request, and does nothing before the first one or once its entry is gone.
    // The coins are not compared here, so the result of buyItem decides.
    if (mProccessing) unlockItem(mString, mPrice, *mProccessing);
}

void MenuUIController::unlockItem(const std::string& itemString, int price, LevelItemUI& mapItemUI) {
    // The entry changes only after buyItem succeeds; a refused purchase leaves it locked on
    // screen.
    if (!playerPersistentData || !playerPersistentData->buyItem(itemString, price)) return;
    mapItemUI.unlock();
}

void MenuUIController::CheckUnlockLevels() {
    // Before the level list is first opened the vector is empty and this does nothing; entries
    // built later are set up by setItem.
    for (const Ref<LevelItemUI>& item : lstLevelItem)
        if (item) item->ReCheckItem();
}

void MenuUIController::FreeUnlock() {
    if (!playerPersistentData) return;
    {
        // The inner braces end the transaction before CheckUnlockLevels runs, so the entries are
        // rechecked after the whole group of unlocks is finished.
        Prefs::Transaction unlock;
        for (const char* item : {"LEVEL0", "LEVEL1", "LEVEL2", "VEHICLE0"})
            if (!playerPersistentData->hasShopItem(item, 0)) playerPersistentData->unlockItem(item);
    }
    CheckUnlockLevels();
}

void MenuUIController::WatchAdsFreeCoin() {
    // The free-coins offer has no reward yet: the draw is made and dropped.
    (void)Random::range(200, 1000);
}

void MenuUIController::Sound() {
    if (!playerPersistentData) return;
    // The new state is stored before the sprite is redrawn, because showSoundSprite reads it back
    // from the player data.
    bool on = !playerPersistentData->Sound();
    playerPersistentData->setSound(on);
    showSoundSprite();
    if (bgMusic) {
        if (on)
            bgMusic->play();
        else
            bgMusic->stop();
    }
}

void MenuUIController::Slow() {
    if (!playerPersistentData) return;
    // Flips only the stored switch; the running time scale is left alone here.
    playerPersistentData->setSlow(!playerPersistentData->Slow());
    showSlowSprite();
}

void MenuUIController::refreshToggles() {
    showSoundSprite();
    showSlowSprite();
}

void MenuUIController::showSoundSprite() {
    if (sprSound && playerPersistentData)
        sprSound->spriteName = playerPersistentData->Sound() ? "btn_tieng_bat" : "btn_tieng_tat";
}

void MenuUIController::showSlowSprite() {
    if (sprSlow && playerPersistentData)
        sprSlow->spriteName = playerPersistentData->Slow() ? "btn_oc_sen" : "ocsen";
}

void MenuUIController::OnCornfirmAds() {
    PelmoraBridge* bridge = PelmoraBridge::instance.get();
    if (!bridge || !bridge->gdpr) return;
    // The callback captures nothing, so it may arrive after the menu has been destroyed. An empty
    // error string is taken as success.
    bridge->gdpr->ShowPrivacyOptionsForm([](const std::string& error) {
        if (!error.empty()) Log::warn("Error showing privacy options form with error: {}", error);
    });
}

int MenuUIController::completedPercent(int completed, int total) {
    // An empty pool gives 0 percent and avoids a division by zero. Otherwise 1 of 8 is 12.5 and
    // becomes 12, while 3 of 8 is 37.5 and becomes 38, under the default rounding mode.
    if (total <= 0) return 0;
    float pct = float(completed) * 100.f / float(total);
    return int(std::nearbyint(double(pct)));
}

// For 33 percent the product is about 270.6, which gives a width of 270; 100 percent gives 820.
float MenuUIController::completedWidth(int percent) { return std::trunc(float(percent) * 8.2f); }

// State 2 is the one counted as completed. gameFlowData must be set: it is used untested here and
// in setSummary, whose callers check it first.
int MenuUIController::countCompleted() const {
    int n = 0;
    for (const GameAchievement& achievement : gameFlowData->achievementPool)
        if (achievement.currentState() == 2) ++n;
    return n;
}

void MenuUIController::setSummary() {
    int n = countCompleted();
    int total = int(gameFlowData->achievementPool.size());
    // The bar is sized from the rounded percentage, so it agrees with the printed number. With 3
    // of 8 done the label starts with "3/8 (38%)" and the bar is 311 wide, from 311.6.
    int pct = completedPercent(n, total);
    if (comptetedStats)
        comptetedStats->text = compositeFormat("{0}/{1} ({2}%)", {std::to_string(n), std::to_string(total),
                                                                  std::to_string(pct)}) +
                               gameFlowData->text("achievementsearned");
    if (completedAmount) completedAmount->size.x = completedWidth(pct);
}

void MenuUIController::ShowAchie() {
    if (menuPanel) menuPanel->setActive(false);
    if (panelAchie) panelAchie->setActive(true);
    if (!gameFlowData || !gridAchie) return;
    if (gridAchie->transform().childCount() > 0) {
        UpdateAchie();
    } else {
        // Written before the entries are built, so the summary appears even when the entry
        // template fails.
        setSummary();
        for (const GameAchievement& achievement : gameFlowData->achievementPool) {
            const Template* entryTemplate = achieItemPrefab.get();
            GameObject* entry =
                entryTemplate ? instantiate(*entryTemplate, &gridAchie->transform()) : nullptr;
            AchievementItem* item = entry ? entry->getComponent<AchievementItem>() : nullptr;
            if (!item) {
                Log::error("achievements list: the entry template '{}' has no AchievementItem",
                           achieItemPrefab.path);
                if (entry) GameObject::destroy(*entry);
                // Leaves only the loop, so the entries made so far are still laid out and the
                // scroll position is still reset.
                break;
            }
            item->SetItem(achievement);
            // Entries are appended in pool order; UpdateAchie relies on that to match them by
            // index.
            listAchieItems.emplace_back(*item);
        }
        gridAchie->reposition();
    }
    if (scrollViewAchie) {
        // Done on every opening, for a new or a reused list, so the view doesn't keep the offset
        // from the last visit.
        scrollViewAchie->transform().setLocalPosition({0, 0, 0});
        scrollViewAchie->resetPosition();
    }
}

void MenuUIController::UpdateAchie() {
    if (!gameFlowData) return;
    setSummary();
    const auto& pool = gameFlowData->achievementPool;
    // Entry i shows achievement i. The second bound matters when the list was never built or its
    // build stopped early, leaving fewer entries than the pool has.
    for (std::size_t i = 0; i < pool.size() && i < listAchieItems.size(); ++i)
        if (listAchieItems[i]) listAchieItems[i]->SetItem(pool[i]);
}

// Unlike HideLevels, this makes no promotion call, since ShowAchie did not hide the promotion.
void MenuUIController::HideAchie() {
    if (panelAchie) panelAchie->setActive(false);
    if (menuPanel) menuPanel->setActive(true);
}

} // namespace sd
