/*
 * Keeps the in-game screen in step with the game controller. start subscribes to state, score and
 * language changes, then applies the current state and score by hand so that nothing announced
 * earlier is missed. From there OnGameStateChange picks the panels and button groups, and
 * ShowScore writes the two score labels. Input goes the other way: update polls the escape keys
 * each frame and asks the controller to pause or resume, and the panels follow when the controller
 * reports its new state.
 */
#include "game/screens/IngameUIController.h"

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "game/core/GameController.h"
#include "game/core/GameData.h"
#include "game/core/Level.h"
#include "game/editor/GameDataEditorMode.h"
#include "game/progress/GameFlowData.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/screens/EndgameUIController.h"
#include "game/screens/IngameMultilang.h"
#include "game/screens/IngameShopUI.h"
#include "game/screens/PowerBar.h"
#include "game/screens/SettingsUI.h"

#include <string>

namespace sd {

SD_COMPONENT(IngameUIController);

namespace {

// Objects left empty in the layout are skipped, so a screen without one of the panels or groups
// still works.
void setVisible(const Ref<GameObject>& object, bool visible) {
    if (object) object->setActive(visible);
}

} // namespace

void IngameUIController::reflect(Fields<IngameUIController>& f) {
    f.field("gameController", &IngameUIController::gameController, "its instance when empty")
        .field("pBar", &IngameUIController::pBar, "the power bar")
        .field("groupBottomPropPlacing", &IngameUIController::groupBottomPropPlacing, "prop view buttons")
        .field("groupBottomSimulating", &IngameUIController::groupBottomSimulating, "flight buttons")
        .field("simulating", &IngameUIController::simulating, "gameplay HUD panel")
        .field("pause", &IngameUIController::pause, "pause panel")
        .field("endgame", &IngameUIController::endgame, "results panel")
        .field("endgameController", &IngameUIController::endgameController, "the results")
        .field("lbScore", &IngameUIController::lbScore, "current score value")
        .field("lbBest", &IngameUIController::lbBest, "best score value")
        .field("iMultilang", &IngameUIController::iMultilang, "fills the captions")
        .field("buttonGrid", &IngameUIController::buttonGrid, "choice buttons before a launch")
        .field("simulatingGrid", &IngameUIController::simulatingGrid, "buttons during a flight");
}

void IngameUIController::start() {
    if (!gameController) gameController = GameController::instance;
    data = GameFlowData::instance();
    playerData = PlayerPersistentData::instance();
    // Both listeners are registered under this and capture it, so onDestroy must remove them
    // before the object goes away.
    if (gameController) {
        gameController->OnStateChange.add(this, [this](GAMESTATE state) { OnGameStateChange(state); });
        gameController->score.OnScoreChange.add(this, [this](long long total) { ShowScore(total); });
    }
    if (iMultilang && data) {
        // The event reports only later changes, so the captions are filled once here with the
        // language already selected.
        iMultilang->ChangeLanguage(data->selectedLangpack);
        data->OnLanguageChanged.add(this, [this] {
            // Both references are tested again because the call comes later, when either may have
            // become empty.
            if (iMultilang && data) iMultilang->ChangeLanguage(data->selectedLangpack);
        });
    }
    // The controller may have entered its first state before this screen started.
    if (gameController) {
        OnGameStateChange(gameController->State());
        ShowScore(gameController->score.totalScore);
    }
}

void IngameUIController::onDestroy() {
    // Comes before the early return below, so the language listener is removed even when there is
    // no controller.
    if (data) data->OnLanguageChanged.remove(this);
    if (!gameController) return;
    gameController->OnStateChange.remove(this);
    gameController->score.OnScoreChange.remove(this);
}

void IngameUIController::update() { readEscapeKey(); }

// Escape goes to the screen in front: it closes the item list or the rate prompt before it pauses.
void IngameUIController::readEscapeKey() {
    bool pressed =
        Input::getKeyDown(Key::Escape) || Input::getKeyDown(Key::PadB) || Input::getKeyDown(Key::PadStart);
    // An open settings panel takes Escape and B for itself (they close it).
    if (!gameController || !pressed || SettingsUI::anyOpen()) return;
    // Every branch returns, so one press acts on one layer: with the item list open before a
    // launch, the first press hides the list and a second one pauses.
    if (gameController->ingameShopUI && gameController->ingameShopUI->isOpen()) {
        gameController->ingameShopUI->hide();
        return;
    }
    if (gameController->rateDialog && gameController->rateDialog->activeInHierarchy()) {
        gameController->RateLater();
        return;
    }
    switch (gameController->State()) {
    case GAMESTATE::PREGAME_READY:
    case GAMESTATE::PREGAME_PROPS:
    case GAMESTATE::SIMULATING:
        gameController->pauseGame();
        break;
    case GAMESTATE::PAUSE:
        gameController->resumeGame();
        break;
    // On the results and while still loading there is nothing to pause or resume, so the press is
    // ignored.
    default:
        break;
    }
}

// The callers pass true for exactly one of the three, so the HUD, the pause panel and the results
// never overlap.
void IngameUIController::showPanels(bool hud, bool pausePanel, bool results) {
    setVisible(simulating, hud);
    setVisible(pause, pausePanel);
    setVisible(endgame, results);
}

// The three gameplay states each set both bottom groups and the choice grid in full instead of
// relying on the state before, because start can enter at any state and a resumed game can come
// back to any of them.
void IngameUIController::OnGameStateChange(GAMESTATE state) {
    // Every screen change ends a hold of the dismount button: its release may never reach the bar.
    if (pBar) pBar->endHold();
    switch (state) {
    case GAMESTATE::PREGAME_READY:
        showPanels(true, false, false);
        setVisible(groupBottomPropPlacing, false);
        setVisible(groupBottomSimulating, false);
        if (pBar) {
            pBar->gameObject().setActive(true);
            pBar->prepare();
        }
        if (buttonGrid) {
            // Prop placing and simulating switch this grid off, so it has to be switched on again
            // here.
            buttonGrid->gameObject().setActive(true);
            buttonGrid->reposition();
        }
        break;
    case GAMESTATE::PREGAME_PROPS:
        showPanels(true, false, false);
        setVisible(groupBottomPropPlacing, true);
        setVisible(groupBottomSimulating, false);
        if (pBar) {
            pBar->gameObject().setActive(true);
            pBar->propsplacing();
        }
        if (buttonGrid) buttonGrid->gameObject().setActive(false);
        break;
    case GAMESTATE::SIMULATING:
        showPanels(true, false, false);
        setVisible(groupBottomPropPlacing, false);
        setVisible(groupBottomSimulating, true);
        if (pBar) {
            pBar->gameObject().setActive(true);
            pBar->simulating();
        }
        if (buttonGrid) buttonGrid->gameObject().setActive(false);
        if (simulatingGrid) simulatingGrid->reposition();
        break;
    case GAMESTATE::POSTGAME:
        showPanels(false, false, true);
        if (gameController) {
            const Score& s = gameController->score;
            // The partial scores are passed by position, so their order must match the parameters
            // of show.
            if (endgameController)
                endgameController->show(s.totalScore, s.damageScore, s.airScore, s.flipScore,
                                        s.boneBreakScore, s.vehicleScore, s.dismemberScore);
            ShowScore(s.totalScore);
        }
        break;
    // Only the panels change. The bottom groups, the power bar object and the grids keep their
    // settings underneath.
    case GAMESTATE::PAUSE:
        showPanels(false, true, false);
        break;
    // The panels stay as they are until the controller enters its next state.
    case GAMESTATE::JUST_LOADED:
        break;
    }
}

// The running total comes from the caller, while the best score is read from its store on each
// call. The best label therefore does not climb with the total: with 900 stored and 1200 running,
// the labels read 1200 and 900 until the store itself changes.
void IngameUIController::ShowScore(long long total) {
    if (lbScore) lbScore->text = std::to_string(total);
    if (!lbBest) return;
    // Maps made in the editor keep their best score in their own records, so the player's data is
    // not asked for it.
    if (GameData::gameMode == GameMode::EDITOR) {
        lbBest->text = std::to_string(GetBestScoreLevelEditor());
    } else {
        // Without a current level the lookup uses id 0, and without player data the label reads 0.
        int levelID =
            gameController && gameController->currentLevel ? gameController->currentLevel->levelID : 0;
        lbBest->text = std::to_string(playerData ? playerData->getBestScore(levelID) : 0);
    }
}

long long IngameUIController::GetBestScoreLevelEditor() const {
    // Searched from the front, so the first record wins if two share the current id.
    for (const LevelEditor& record : GameDataEditorMode::GetLevelEditor())
        if (record.id == GameDataEditorMode::id_level_current) return record.bestScore;
    return 0;
}

} // namespace sd
