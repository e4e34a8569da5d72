/*
 * Runs one play session: it builds the level, doll, vehicle and kit from templates, launches them
 * and books the results. start() spawns the level and opens the first attempt; startSimulate()
 * launches it, and endGame() closes it once, by the countdown or a direct call. resetSimulate()
 * goes back to the spawning step with the last chosen ids. Progress is published through
 * setState(), which other screens can react to. In editor mode the level and the doll's place come
 * from the player's map instead of the level list.
 */
#include "game/core/GameController.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/LaunchArguments.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/StateDump.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITweener.h"
#include "game/core/GameData.h"
#include "game/core/GameParticlesManager.h"
#include "game/core/GameTimeManager.h"
#include "game/core/IngameCamera.h"
#include "game/core/Kit.h"
#include "game/core/Level.h"
#include "game/core/Prop.h"
#include "game/core/PropPlacer.h"
#include "game/core/RandomHexagon.h"
#include "game/editor/GameDataEditorMode.h"
#include "game/editor/PrefabMap.h"
#include "game/hazards/Vehicle.h"
#include "game/progress/GameFlowData.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/GroundDetector.h"
#include "game/screens/IngameShopUI.h"
#include "game/screens/PanelMission.h"
#include "game/screens/ShopCoinUI.h"
#include "game/services/AdsController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/PelmoraBridge.h"
#include "game/services/Waterfall.h"
#include "game/startup/LoadUIAsync.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace sd {

SD_COMPONENT(GameController);

namespace {

// While the stored value is 0 the rating dialog may appear; RateNow() and NeverRate() both store 1
// and end that.
constexpr const char* rateKey = "RateTheGame";
// The game mode is process-wide and dumped by GameFlowData, which lives as long.
constexpr const char* dumpKeys[] = {"state",     "game", "levelId",           "lastDollID", "lastVehicleID",
                                    "lastKitID", "kit",  "rateDialogVisible", "score"};

void setShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

void resetAdCount() {
    if (AdsController::instance) AdsController::instance->ResetCountTime();
}

void normalSpeed() {
    if (GameTimeManager::instance) GameTimeManager::instance->normalTime();
}

LoadUIAsync* sceneLoader() {
    if (!LoadUIAsync::instance) Log::warn("no scene loader; staying in the gameplay scene");
    return LoadUIAsync::instance.get();
}

// A dialog without that child, or a child without a button, is passed over silently.
void bindClick(const Ref<GameObject>& dialog, const char* child, std::function<void()> action) {
    Transform* t = dialog ? dialog->transform().find(child) : nullptr;
    if (auto* button = t ? t->gameObject().getComponent<UIButton>() : nullptr)
        button->onClick.add(dialog.get(), std::move(action));
}

// The copy gets no parent, and its position and rotation are cleared so that the template's own
// placement does not leak into the level. Callers move it afterwards.
GameObject* instantiateAtOrigin(const Template& tmpl, Scene& scene) {
    GameObject* copy = instantiate(tmpl, nullptr, &scene);
    if (!copy) return nullptr;
    copy->transform().setPosition(Vector3{});
    copy->transform().setRotation(Quaternion{});
    return copy;
}

// A marker that is not set counts as the world origin.
Vector3 positionOf(const Ref<GameObject>& marker) {
    return marker ? marker->transform().position() : Vector3{};
}

// References in a scene file stay inside one root object, so the controller takes the objects of the other
// roots (camera, effects, HUD and its three buttons, item list, decorative groups) from its scene where none
// was set.
void takeSceneObjects(GameController& gc) {
    Scene& scene = gc.gameObject().scene();
    if (!gc.iCamera) gc.iCamera = scene.findObjectOfType<IngameCamera>();
    if (!gc.gameParticles) gc.gameParticles = GameParticlesManager::instance;
    if (!gc.ingameShopUI) gc.ingameShopUI = scene.findObjectOfType<IngameShopUI>();
    // Has to be found before the three buttons, which are looked up by path below it.
    if (!gc.UIs) gc.UIs = scene.findObject("UIs");
    auto hudObject = [&gc](const char* path) -> GameObject* {
        Transform* t = gc.UIs ? gc.UIs->transform().find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    };
    if (!gc.propsButton) gc.propsButton = hudObject("Simulating/ChoiceGrid/3Props");
    if (!gc.ejectButton) gc.ejectButton = hudObject("Simulating/SimulatingGroup/SimulatingGrid/1Eject");
    if (!gc.useKitButton) gc.useKitButton = hudObject("Simulating/SimulatingGroup/SimulatingGrid/2UseKit");
    if (!gc.pMission) gc.pMission = scene.findObjectOfType<PanelMission>();
    std::vector<RandomHexagon*> hexagons = scene.findObjectsOfType<RandomHexagon>();
    // Slots and found hexagons are paired by index. If the first slot is already set, the second
    // still takes the second hexagon found, not the first.
    Ref<RandomHexagon>* slots[] = {&gc.hexaLevel1, &gc.hexaLevel2, &gc.hexaLevel3};
    for (std::size_t i = 0; i < 3 && i < hexagons.size(); ++i)
        if (!*slots[i]) *slots[i] = hexagons[i];
}

} // namespace

void GameController::reflect(Fields<GameController>& f) {
    f.field("propsButton", &GameController::propsButton, "shown when the level has placers")
        .field("useKitButton", &GameController::useKitButton, "shown while the kit has uses left")
        .field("ejectButton", &GameController::ejectButton, "shown after a launch on a vehicle")
        .field("iCamera", &GameController::iCamera)
        .field("prefabMap", &GameController::prefabMap, "builds the player's map in editor mode")
        .field("gameParticles", &GameController::gameParticles)
        .field("hexaLevel1", &GameController::hexaLevel1)
        .field("hexaLevel2", &GameController::hexaLevel2)
        .field("hexaLevel3", &GameController::hexaLevel3)
        .field("explodeAudio", &GameController::explodeAudio, "explosions of bombs and explosives")
        .field("UIs", &GameController::UIs, "root of the in-game screens")
        .field("pMission", &GameController::pMission)
        .field("rateDialog", &GameController::rateDialog)
        .field("rateText", &GameController::rateText)
        .field("ingameShopUI", &GameController::ingameShopUI)
        .field("lbCount", &GameController::lbCount, "end-of-attempt countdown");
}

// Setting the present state again raises nothing, so a restart from PREGAME_READY is silent. The
// field is written before the event, so listeners already find the new state.
void GameController::setState(GAMESTATE state) {
    if (state == _currentState) return;
    _currentState = state;
    OnStateChange(state);
}

bool GameController::editorMode() const { return GameData::gameMode == GameMode::EDITOR; }

void GameController::awake() {
    // A second controller stops here and registers neither clicks nor dump entries.
    if (!claimSingleton(instance, *this)) return;
    gFData = GameFlowData::instance();

    bindClick(rateDialog, "RateNow", [this] { RateNow(); });
    bindClick(rateDialog, "RateLater", [this] { RateLater(); });
    bindClick(rateDialog, "NeverRate", [this] { NeverRate(); });

    // Each entry is registered with this object as owner, and onDestroy() removes those listed in
    // `dumpKeys`. A key added here belongs in that list too, or its lambda would outlive the
    // controller it captures.
    StateDump::add(
        "state", [this] { return Json(std::string(sd::name(State()))); }, this);
    StateDump::add(
        "game",
        [this] {
            return Json{{"state", std::string(sd::name(State()))}};
        },
        this);
    StateDump::add(
        "levelId",
        [this]() -> Json {
            // In the editor the id of the open map stands in for the level's own id.
            if (editorMode()) return GameDataEditorMode::id_level_current;
            return currentLevel ? Json(currentLevel->levelID) : Json();
        },
        this);
    StateDump::add(
        "lastDollID", [this] { return Json(lastDollID); }, this);
    StateDump::add(
        "lastVehicleID", [this] { return Json(lastVehicleID); }, this);
    StateDump::add(
        "lastKitID", [this] { return Json(lastKitID); }, this);
    StateDump::add(
        "kit",
        [this]() -> Json {
            if (!currentKit) return nullptr;
            return Json{{"id", currentKit->id}, {"useCount", currentKit->useCount}};
        },
        this);
    StateDump::add(
        "rateDialogVisible", [this] { return Json(rateDialog && rateDialog->activeSelf()); }, this);
    StateDump::add(
        "score", [this] { return score.toJson(); }, this);
}

void GameController::applyLaunchChoices() {
    // Choices from the command line serve the first attempt of a directly started scene only: they are
    // used up here, so every later load starts with doll 0, no vehicle and no kit, like the menu's.
    LaunchArguments& launch = LaunchArguments::current();
    // Each choice overrides its default only if it was given, and only when the launch scene
    // resolves to gameplay.
    if (SceneManager::resolveName(launch.scene) == "gameplay") {
        lastDollID = launch.doll.value_or(lastDollID);
        lastVehicleID = launch.vehicle.value_or(lastVehicleID);
        lastKitID = launch.kit.value_or(lastKitID);
        if (launch.level && gFData) {
            auto& list = gFData->levelList;
            // Entries whose level info cannot be had are skipped. If no id matches, the level
            // chosen earlier stays in place and a warning is logged.
            auto found = std::find_if(list.begin(), list.end(), [&](const TemplateRef& level) {
                auto info = GameFlowData::levelInfo(level);
                return info && info->levelID == *launch.level;
            });
            if (found != list.end())
                gFData->levelPrefab = *found;
            else
                Log::warn("no level {} in the level list", *launch.level);
        }
    }
    // Cleared outside the condition, so choices are dropped even when another scene was launched.
    launch.level.reset();
    launch.doll.reset();
    launch.vehicle.reset();
    launch.kit.reset();
}

// The order matters: the launch choices decide which level and ids are used, and spawnLevel()
// needs the camera and props button that takeSceneObjects() fills in.
void GameController::start() {
    if (!gFData) gFData = GameFlowData::instance();
    applyLaunchChoices();
    takeSceneObjects(*this);
    spawnLevel();
    startNewGame();
    Log::info("Is Free Trial: {}", gFData && gFData->isFreeTrial ? "True" : "False");
}

void GameController::onDestroy() {
    // Only the controller that holds the singleton registered the entries, so only that one
    // removes them.
    if (instance.get() != this) return;
    for (const char* key : dumpKeys)
        StateDump::remove(key, this);
}

void GameController::update() {
    // Keys do nothing while the shop or the rating dialog is in front, so a reset cannot happen
    // behind them.
    if (screenInFront()) return;
    if (Input::getKeyDown(Key::S)) showUIs(false);
    if (Input::getKeyDown(Key::D)) resetSimulate();
    if (Input::getKeyDown(Key::E)) Eject();
    if (Input::getKeyDown(Key::R)) UseKit();
}

// In the editor the level object belongs to the prefab map and is refilled in place. Otherwise a
// fresh copy is made; the old one is not removed here, which is why resetSimulate() destroys it
// first.
void GameController::spawnLevel() {
    if (editorMode()) {
        if (prefabMap) {
            currentLevel = prefabMap->level;
            prefabMap->LoadPrefabInMap(GameDataEditorMode::id_level_current);
        }
    } else {
        // Cleared up front, so a missing template leaves no level instead of the previous one.
        currentLevel = nullptr;
        const Template* level = gFData ? gFData->levelPrefab.get() : nullptr;
        if (!level && gFData && !gFData->levelList.empty()) {
            Log::info("no level chosen; playing the first of the level list");
            level = gFData->levelList.front().get();
        }
        if (!level) Log::warn("no level template to play");
        if (GameObject* copy = level ? instantiateAtOrigin(*level, gameObject().scene()) : nullptr)
            currentLevel = copy->getComponent<Level>();
        if (currentLevel && iCamera) currentLevel->exportPropPlacers(*iCamera);
    }
    // Asked after the level is loaded, since the answer depends on its placers.
    setShown(propsButton, currentLevel && currentLevel->hasPlacers());
}

// The order carries dependencies: the level is reset before anything is placed at its spawn
// points, the vehicle decides the doll's place and pose, and the kit needs a doll to attach to.
void GameController::startNewGame() {
    attemptEnded_ = false;
    normalSpeed();
    if (gameParticles) gameParticles->ResetParticles();
    if (currentLevel) currentLevel->ResetLevel();
    // GetDoll() also stores the map's doll position in `posDoll`, which createDoll() and
    // createVehicle() use for placement in the editor. It therefore has to run before both.
    createDoll(editorMode() ? GetDoll() : lastDollID);
    // Passing the last id again keeps the selected pose, because createVehicle() resets it only
    // when the id differs.
    createVehicle(lastVehicleID);
    createKit(lastKitID);
    score.reset();
    for (const Ref<RandomHexagon>& hexa : {hexaLevel1, hexaLevel2, hexaLevel3})
        if (hexa) hexa->Reposition();
    showUIs(true);
    if (currentLevel && pMission && currentLevel->specialUnlock.amount > 0 &&
        !currentLevel->specialUnlock.doneFromStart)
        pMission->ShowMission(currentLevel->specialUnlock);
    // Raised last, so listeners find the new doll, vehicle, kit and score in place.
    setState(GAMESTATE::PREGAME_READY);
}

void GameController::placeDoll(bool hasVehicle) {
    if (!currentDoll) return;
    // The map's position serves the editor, and also play without a level. Otherwise the level's
    // marker for a start with or without a vehicle replaces it.
    Vector3 position = posDoll;
    if (!editorMode() && currentLevel)
        position = positionOf(hasVehicle ? currentLevel->vehicleSpawn : currentLevel->noVehicleSpawn);
    currentDoll->transform().setPosition(position);
    setShown(currentDoll->pushStart, !hasVehicle);
}

// Swaps the doll while keeping what the player has set up: pose, captured face and kit pass from
// the old doll to the new one. The pose and prefix must be read before the old object is
// destroyed.
void GameController::createDoll(int id) {
    std::string prefix;
    if (currentDoll) {
        lastSelectedPose = currentDoll->currentPose;
        prefix = currentDoll->savedPrefix;
        // The kit hangs on a part of the old doll; it moves to the new one.
        if (currentKit) currentKit->transform().setParent(nullptr, true);
        GameObject::destroy(currentDoll->gameObject());
        currentDoll = nullptr;
    }
    const Template* tmpl = gFData ? getPrefab(gFData->dollPoolPrefab, id) : nullptr;
    GameObject* copy = tmpl ? instantiateAtOrigin(*tmpl, gameObject().scene()) : nullptr;
    if (copy) {
        copy->setName("Doll");
        currentDoll = copy->getComponent<Doll>();
        // Done for each new doll, since the links connect detectors of this very copy.
        createGDLinks(copy);
    }
    if (!currentDoll) Log::warn("no doll template {}", id);
    // Placed by the vehicle that exists now. In startNewGame() that may be the previous attempt's,
    // and createVehicle() places the doll again right after.
    placeDoll(bool(currentVehicle));
    if (currentDoll) {
        currentDoll->loadPose(prefix, lastSelectedPose);
        // A new doll starts without the player's face, so the kept picture is applied again.
        // Without a main camera the aspect falls back to 1920 / 1080, about 1.78.
        ShowFace(capturedFace, Camera::main() ? Camera::main()->aspect() : 1920.f / 1080.f);
        if (currentKit) currentKit->Attach(*currentDoll);
    }
    // Recorded even when no doll could be made, so the next attempt asks for the same id.
    lastDollID = id;
}

void GameController::createVehicle(int id) {
    if (currentVehicle) {
        // The comparison needs the old id, so it has to come before `lastVehicleID` is overwritten
        // below.
        if (id != lastVehicleID) lastSelectedPose = 0;
        GameObject::destroy(currentVehicle->gameObject());
        currentVehicle = nullptr;
    }
    lastVehicleID = id;
    // A negative id means no vehicle: the old one is gone by now and none takes its place.
    if (id >= 0) {
        const Template* tmpl = gFData ? getPrefab(gFData->vehiclePoolPrefab, id) : nullptr;
        if (GameObject* copy = tmpl ? instantiateAtOrigin(*tmpl, gameObject().scene()) : nullptr) {
            currentVehicle = copy->getComponent<Vehicle>();
            createGDLinks(copy);
            Vector3 at = editorMode() || !currentLevel ? posDoll : positionOf(currentLevel->vehicleSpawn);
            copy->transform().setPosition(at);
            copy->setName("Vehicle");
        } else {
            Log::warn("no vehicle template {}", id);
        }
    }
    placeDoll(id >= 0);
    // Poses are stored under the vehicle's prefix, so the doll's pose is loaded again whenever the
    // vehicle changes, with a fixed prefix for none.
    if (currentDoll)
        currentDoll->loadPose(currentVehicle ? currentVehicle->prefix : "NoVehicle", lastSelectedPose);
}

void GameController::createKit(int id) {
    if (currentKit) {
        GameObject::destroy(currentKit->gameObject());
        currentKit = nullptr;
    }
    // Stored before the early returns, so having no kit is remembered as a choice as well.
    lastKitID = id;
    if (id < 0) return;
    const Template* tmpl = gFData ? getPrefab(gFData->kitPoolPrefab, id) : nullptr;
    if (GameObject* copy = tmpl ? instantiateAtOrigin(*tmpl, gameObject().scene()) : nullptr)
        currentKit = copy->getComponent<Kit>();
    if (!currentKit) {
        Log::warn("no kit template {}", id);
        return;
    }
    if (currentDoll) currentKit->Attach(*currentDoll);
}

// The placer is told in either case; it receives null when the id has no template or the copy has
// no Prop.
void GameController::placeProp(int id, PropPlacer& propPlacer) {
    Prop* prop = nullptr;
    if (const Template* tmpl = gFData ? getPrefab(gFData->propPoolPrefab, id) : nullptr)
        if (GameObject* copy = instantiateAtOrigin(*tmpl, gameObject().scene()))
            prop = copy->getComponent<Prop>();
    propPlacer.PlaceProp(prop);
}

const Template* GameController::getPrefab(const std::vector<TemplateRef>& pool, int id) {
    return GameFlowData::findItem(pool, id);
}

// Links each detector to the one on its direct parent only, so a chain of body, arm and hand gives
// two links: body to arm and arm to hand. A detector whose parent has none stays unlinked from
// above.
void GameController::createGDLinks(GameObject* t) {
    if (!t) return;
    for (GroundDetector* detector : t->getComponentsInChildren<GroundDetector>(true)) {
        Transform* parent = detector->transform().parent();
        if (!parent) continue;
        if (auto* parentDetector = parent->gameObject().getComponent<GroundDetector>())
            parentDetector->AddLink(*detector);
    }
}

// The doll is launched before the kit, which acts on a doll already in motion. Kit and eject
// buttons are set before SIMULATING is raised, so they match what this attempt really has.
void GameController::startSimulate(float amount) {
    if (AdsController::instance) AdsController::instance->countTime = true;
    if (currentDoll) currentDoll->StartSimulate(amount, currentVehicle.get());
    if (currentKit && currentDoll) currentKit->StartSimulate(*currentDoll);
    setShown(useKitButton, bool(currentKit));
    setShown(ejectButton, bool(currentVehicle));
    setState(GAMESTATE::SIMULATING);
    // Asked for only while the bridge's flag is off, so a new launch does not request a second
    // audio ad.
    if (PelmoraBridge::instance && !PelmoraBridge::instance->isShowAudioAd)
        PelmoraBridge::instance->ShowAudioAd();
}

// Undoes selectProps(): camera view and placers go back together, before the state change is
// announced.
void GameController::readySimulate() {
    if (iCamera) iCamera->propsView = false;
    if (currentLevel) currentLevel->hidePropPlacers();
    setState(GAMESTATE::PREGAME_READY);
}

void GameController::selectProps() {
    if (iCamera) iCamera->propsView = true;
    if (currentLevel) currentLevel->showPropPlacers();
    setState(GAMESTATE::PREGAME_PROPS);
}

void GameController::ClearProps() {
    if (currentLevel) currentLevel->clearProps();
}

void GameController::resetSimulate() {
    Log::info("Reset Simulate");
    resetAdCount();
    // The editor's level is kept because the prefab map owns and refills it; a normal level is
    // replaced by a new copy in spawnLevel().
    if (!editorMode() && currentLevel) GameObject::destroy(currentLevel->gameObject());
    // A countdown left running would end the new attempt a few seconds after it starts.
    stopCountEndgame();
    spawnLevel();
    startNewGame();
}

void GameController::ClickResetSimulate() {
    resetAdCount();
    resetSimulate();
    Log::info("Click Reset Simulate");
}

void GameController::Eject() {
    Log::info("Call Eject");
    if (currentDoll) currentDoll->eject();
}

void GameController::UseKit() {
    // A kit acts in flight only: before the launch it is still a child of the posed doll.
    if (!currentKit || State() != GAMESTATE::SIMULATING) return;
    int usesLeft = currentKit->useKit();
    // useKit() reports the uses left, so the button disappears with the last one.
    setShown(useKitButton, usesLeft > 0);
}

void GameController::startCountEndGame() {
    // Repeated calls while the countdown runs are ignored, so it is neither restarted nor
    // prolonged.
    if (counting) return;
    counting = true;
    if (lbCount) lbCount->gameObject().setActive(true);
    if (counter) stopRoutine(counter);
    counter = startRoutine(coroCount());
}

// Also called when no countdown runs: `counter` is then 0, nothing is stopped and the label is
// merely hidden.
void GameController::stopCountEndgame() {
    counting = false;
    if (counter) stopRoutine(counter);
    counter = 0;
    if (lbCount) lbCount->gameObject().setActive(false);
}

// Takes four seconds in all: one with an empty label, then one each for 3, 2 and 1, after which
// the attempt ends.
Routine GameController::coroCount() {
    auto show = [this](const char* text) {
        if (!lbCount) return;
        lbCount->text = text;
        // The tween is rewound for each number so that it plays every time; the empty text gets no
        // animation.
        if (auto* tween = lbCount->getComponent<UITweener>(); tween && *text) {
            tween->resetToBeginning();
            tween->playForward();
        }
    };
    show("");
    co_await waitSeconds(1);
    for (const char* number : {"3", "2", "1"}) {
        show(number);
        co_await waitSeconds(1);
    }
    if (lbCount) lbCount->gameObject().setActive(false);
    // Cleared before endGame(), which calls stopCountEndgame(); with the id still set, this
    // routine would be asked to stop itself while running.
    counter = 0;
    endGame();
}

void GameController::endGame() {
    // The countdown and other callers can both get here; the flag lets an attempt be booked once,
    // until startNewGame() clears it.
    if (attemptEnded_) return;
    attemptEnded_ = true;
    stopCountEndgame();
    // The mission count, the best score and payout of the results (raised by POSTGAME) and the
    // achievements are one update, so an end cut short keeps all of the attempt or none of it.
    std::optional<Prefs::Transaction> attemptEnd(std::in_place);
    resetAdCount();
    CheckShowRate();
    showUIs(true);
    // Counted before POSTGAME is raised, so listeners of that state see the mission's new amount.
    // The second argument tells whether a vehicle was chosen.
    if (currentLevel) currentLevel->specialUnlock.AddUnlock(score.totalScore, lastVehicleID != -1);
    setState(GAMESTATE::POSTGAME);
    if (!editorMode() && gFData) {
        long long brokenParts = 0, tornParts = 0, airTime = 0, flips = 0;
        if (currentDoll) {
            // The list can name a part more than once; the set counts distinct names, so arm, arm,
            // leg gives 2.
            brokenParts =
                std::set<std::string>(currentDoll->listBreakPart.begin(), currentDoll->listBreakPart.end())
                    .size();
            tornParts = currentDoll->listTearedPart.size();
            // Rounded to the nearest whole number; in the default rounding mode halves go to the
            // even one, so 2.5 becomes 2 and 3.5 becomes 4.
            airTime = static_cast<long long>(std::nearbyint(double(currentDoll->TotalAirTime)));
            flips = static_cast<long long>(currentDoll->TotalFlipCount);
        }
        // The position in this array is the achievement's index, so the order must not change. The
        // leading 1 counts the attempt itself.
        long long amounts[] = {1,
                               score.totalScore,
                               brokenParts,
                               tornParts,
                               airTime,
                               flips,
                               currentVehicle ? currentVehicle->totalBreaks : 0};
        for (int index = 0; index < 7; ++index)
            gFData->UpdateAchievement(index, amounts[index]);
    }
    attemptEnd.reset(); // committed before the advertisement is asked for
    ShowInterstitialWaterfall([] {});
}

// The present state is kept so that resumeGame() can return to it, be it a flight or the
// preparation. Time already stands still when PAUSE is raised.
void GameController::pauseGame() {
    prevPause = State();
    Time::setTimeScale(0);
    setState(GAMESTATE::PAUSE);
}

void GameController::resumeGame() {
    setState(prevPause);
    normalSpeed();
}

void GameController::toLevels() {
    resetAdCount();
    // Leaving from the pause menu would otherwise carry a time scale of 0 into the next scene.
    normalSpeed();
    // Tells the menu to open on the level list; toMenu() clears the same flag to get the plain
    // menu.
    if (gFData) gFData->loadLevelsList = true;
    if (!editorMode()) {
        if (auto* loader = sceneLoader()) loader->LoadMenu();
        return;
    }
    // Set before the load is requested, so the editor scene finds it when it starts.
    GameDataEditorMode::isBackToLevelCurrent = true;
    if (auto* loader = sceneLoader()) loader->LoadGameEditorMode();
    ShowInterstitialWaterfall([] {});
}

void GameController::toEditor() {
    resetAdCount();
    // From a played map the editor reopens that map.
    if (editorMode()) GameDataEditorMode::isBackToLevelCurrent = true;
    if (auto* loader = sceneLoader()) loader->LoadGameEditorMode();
    if (PelmoraBridge::instance) PelmoraBridge::instance->LogEvent("Play_editor_mode");
}

void GameController::toMenu() {
    normalSpeed();
    if (gFData) gFData->loadLevelsList = false;
    if (auto* loader = sceneLoader()) loader->LoadMenu();
}

void GameController::nextPose() {
    if (!currentDoll) return;
    if (!editorMode()) {
        currentDoll->nextPose();
        return;
    }
    // The editor steps through poses for the doll the map names. The call also refreshes `posDoll`
    // from the map record.
    int doll = GetDoll();
    Log::info("pose for map doll {}", doll);
    currentDoll->nextPoseEditor(doll);
}

void GameController::prevPose() {
    if (currentDoll) currentDoll->prevPose();
}

void GameController::selectDolls() {
    if (ingameShopUI) ingameShopUI->showList(SHOP_TYPE::DOLL, nullptr);
}

void GameController::selectVehicles() {
    if (ingameShopUI) ingameShopUI->showList(SHOP_TYPE::VEHICLE, nullptr);
}

void GameController::selectKits() {
    if (ingameShopUI) ingameShopUI->showList(SHOP_TYPE::KIT, nullptr);
}

// Takes the picture by value, so createDoll() can pass `capturedFace` itself. It is kept even
// without a doll and reaches the next one created.
void GameController::ShowFace(std::shared_ptr<const Image> texture, float aspectRatio) {
    capturedFace = std::move(texture);
    if (currentDoll) currentDoll->SetFace(capturedFace, aspectRatio);
}

// Finds the current map's first record that is not deleted and returns its doll. It also writes
// `posDoll` as a side effect. Without a record the answer is doll 0 and `posDoll` keeps its former
// value.
int GameController::GetDoll() {
    for (const LevelEditor& record : GameDataEditorMode::GetLevelEditor()) {
        if (record.isDelete || record.id != GameDataEditorMode::id_level_current) continue;
        posDoll = record.posDoll;
        Log::info("map doll at ({}, {}, {})", posDoll.x, posDoll.y, posDoll.z);
        return int(record.doll);
    }
    return 0;
}

bool GameController::screenInFront() const {
    // The dialog is tested in the hierarchy, so one hidden by an inactive ancestor does not block
    // the keys.
    return (ingameShopUI && ingameShopUI->isOpen()) || (rateDialog && rateDialog->activeInHierarchy());
}

void GameController::showUIs(bool flag) {
    setShown(UIs, flag);
    if (auto coins = ShopCoinUI::instance()) coins->SetCoin(flag);
}

int GameController::RateTheGame() { return Prefs::getInt(rateKey, 0); }

void GameController::setRateTheGame(int value) { Prefs::setInt(rateKey, value); }

void GameController::CheckShowRate() {
    if (RateTheGame() != 0) return;
    // endGame() calls this once per attempt: from a count of 0, four ends pass quietly and the
    // fifth shows the dialog. Once an answer is stored, attempts are no longer counted.
    if (++playCount < 5) return;
    setShown(rateDialog, true);
    if (rateText)
        rateText->text = AnalyticsManager::RateType() != 0 ? "Having fun?\nRate us for 20000 coins"
                                                           : "Like our game? Please let us know";
    playCount = 0;
}

void GameController::RateNow() {
    // Stored before the reward, so the dialog does not come back and the coins are not offered
    // again.
    setRateTheGame(1);
    if (AnalyticsManager::RateType() == 1) {
        if (auto data = PlayerPersistentData::instance()) data->addCoin(20000);
        if (PelmoraBridge::instance) PelmoraBridge::instance->RateGame();
    }
    setShown(rateDialog, false);
}

// Leaves the stored value at 0, so the dialog returns after five more attempts.
void GameController::RateLater() { setShown(rateDialog, false); }

void GameController::NeverRate() {
    setRateTheGame(1);
    setShown(rateDialog, false);
}

} // namespace sd
