#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "game/core/GameTypes.h"

namespace sd {

class EndgameUIController;
class GameController;
class GameFlowData;
class IngameMultilang;
class PlayerPersistentData;
class PowerBar;
class UIGrid;
class UILabel;

// The in-game screen over the level: switches its panels with the game state, shows the running and the
// best score, and hands the final score to the results panel. On desktop Escape pauses and resumes.
class IngameUIController : public Component {
public:
    Ref<GameController> gameController;
    Ref<PlayerPersistentData> playerData;
    Ref<GameFlowData> data;
    Ref<PowerBar> pBar;
    /// Bottom button groups of the prop-placing and the simulating states.
    Ref<GameObject> groupBottomPropPlacing;
    Ref<GameObject> groupBottomSimulating;
    /// The gameplay HUD, the pause panel and the results panel.
    Ref<GameObject> simulating;
    Ref<GameObject> pause;
    Ref<GameObject> endgame;
    Ref<EndgameUIController> endgameController;
    /// Value labels of the current and the best score.
    Ref<UILabel> lbScore;
    Ref<UILabel> lbBest;
    Ref<IngameMultilang> iMultilang;
    /// Choice buttons before a launch (doll, vehicle, props, kit, next pose).
    Ref<UIGrid> buttonGrid;
    /// Buttons during the simulation (eject, use kit).
    Ref<UIGrid> simulatingGrid;

    static void reflect(Fields<IngameUIController>& f);

    void OnGameStateChange(GAMESTATE state);
    void ShowScore(long long total);
    // The best score of the map being played in editor mode; 0 when no map record matches.
    long long GetBestScoreLevelEditor() const;

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void showPanels(bool hud, bool pausePanel, bool results);
    void readEscapeKey();
};

} // namespace sd
