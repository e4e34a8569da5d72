#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "game/core/GameTypes.h"
#include "game/ragdoll/Score.h"

#include <memory>
#include <string>
#include <vector>

namespace sd {

class AudioSource;
class Doll;
class GameFlowData;
class GameParticlesManager;
class Image;
class IngameCamera;
class IngameShopUI;
class Kit;
class Level;
class PanelMission;
class PrefabMap;
class PropPlacer;
class RandomHexagon;
class Template;
class UILabel;
class Vehicle;

// The owner of an attempt in the gameplay scene: builds the level (a level template, or the player's map in
// editor mode), creates the chosen doll, vehicle and kit, places props, launches, watches for the end of the
// attempt and ends it, and moves the game through its states. Also carries the rate prompt, pause and
// resume, the ways out of the scene and four keyboard shortcuts.
class GameController : public Component {
public:
    static inline Ref<GameController> instance;

    Ref<Doll> currentDoll;
    Ref<Vehicle> currentVehicle;
    Ref<Level> currentLevel;
    Ref<Kit> currentKit;

    /// HUD buttons this controller only shows and hides.
    Ref<GameObject> propsButton;
    Ref<GameObject> useKitButton;
    Ref<GameObject> ejectButton;
    Ref<IngameCamera> iCamera;
    /// Builds the player's map in editor mode; its level stands for that map.
    Ref<PrefabMap> prefabMap;
    Score score{[this] { return State(); }};
    int lastSelectedPose = 0;
    int lastDollID = 0;
    int lastVehicleID = -1;
    int lastKitID = -1;
    Ref<GameParticlesManager> gameParticles;
    Ref<RandomHexagon> hexaLevel1;
    Ref<RandomHexagon> hexaLevel2;
    Ref<RandomHexagon> hexaLevel3;
    /// Shared source through which bombs and explosives play their explosion.
    Ref<AudioSource> explodeAudio;
    Ref<GameFlowData> gFData;
    /// Root of the in-game screens.
    Ref<GameObject> UIs;
    Ref<PanelMission> pMission;
    Ref<GameObject> rateDialog;
    Ref<UILabel> rateText;
    int playCount = 0;
    Ref<IngameShopUI> ingameShopUI;
    /// The end-of-attempt countdown label; a tween on its object pops each number.
    Ref<UILabel> lbCount;
    bool counting = false;
    RoutineId counter = 0;
    GAMESTATE prevPause = GAMESTATE::JUST_LOADED;
    Event<GAMESTATE> OnStateChange;
    std::shared_ptr<const Image> capturedFace;
    /// Editor mode: the doll's start position from the map record.
    Vector3 posDoll;

    static void reflect(Fields<GameController>& f);

    // Raises OnStateChange only when the value really changes.
    GAMESTATE State() const { return _currentState; }
    void setState(GAMESTATE state);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void spawnLevel();
    void startNewGame();
    void createDoll(int id);
    void createVehicle(int id);
    void createKit(int id);
    // Puts a new copy of prop `id` on the placer, or empties it when the pool has no such prop.
    void placeProp(int id, PropPlacer& propPlacer);
    // The first template in `pool` whose item id is `id`; null when there is none.
    static const Template* getPrefab(const std::vector<TemplateRef>& pool, int id);
    // Lets every ground detector in the tree reach its parent's, so a touch anywhere reaches the root.
    static void createGDLinks(GameObject* t);

    void startSimulate(float amount);
    void readySimulate();
    void selectProps();
    void resetSimulate();
    void ClickResetSimulate();
    void Eject();
    void UseKit();
    void startCountEndGame();
    void stopCountEndgame();
    void endGame();
    void pauseGame();
    void resumeGame();
    void toLevels();
    void toEditor();
    void toMenu();
    void nextPose();
    void prevPose();
    // Open the in-game item list on one category.
    void selectDolls();
    void selectVehicles();
    void selectKits();
    void ClearProps();
    void ShowFace(std::shared_ptr<const Image> texture, float aspectRatio);
    // Editor mode: the current map's doll id, taking its start position into posDoll; 0 when not found.
    int GetDoll();
    void showUIs(bool flag);
    // A screen over the HUD that takes the keys: the in-game item list or the rate prompt.
    bool screenInFront() const;

    // "RateTheGame": 1 once the player has rated or declined for good.
    static int RateTheGame();
    static void setRateTheGame(int value);
    void CheckShowRate();
    void RateNow();
    void RateLater();
    void NeverRate();

private:
    Routine coroCount();
    void applyLaunchChoices();
    bool editorMode() const;
    void placeDoll(bool hasVehicle);

    GAMESTATE _currentState = GAMESTATE::JUST_LOADED;
    // Set by endGame until the next attempt starts: the countdown and the time limit may both arrive.
    bool attemptEnded_ = false;
};

} // namespace sd
