// The game's share of the reset between tests (tests/support/ProcessStateReset.h): its static instances
// and process-wide values, as a fresh process has them.
#include "engine/scene/LaunchArguments.h"
#include "engine/ui/UILabel.h"
#include "game/core/GameController.h"
#include "game/core/GameData.h"
#include "game/core/GameParticlesManager.h"
#include "game/core/GameTimeManager.h"
#include "game/core/PropPlacer.h"
#include "game/editor/GameDataEditorMode.h"
#include "game/progress/GameFlowData.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/screens/ShopCoinUI.h"
#include "game/services/AdsController.h"
#include "game/services/AdsControllerEditor.h"
#include "game/services/MediationBridge.h"
#include "game/services/PelmoraBridge.h"
#include "game/startup/GameLoaderStart.h"
#include "game/startup/LoadUIAsync.h"
#include "support/ProcessStateReset.h"

namespace sd {
namespace {

// The initialiser hands the lambda to the reset list during static initialisation; the flag only
// gives that call a place to stand and is not read. The lambda itself runs when the list does. A
// static instance or value added to the game needs its own line here, or what one test leaves
// behind reaches the next.
[[maybe_unused]] const bool gameStateResetRegistered = test::ProcessStateReset::add([] {
    GameController::instance.reset();
    GameFlowData::mInstance.reset();
    PlayerPersistentData::mInstance.reset();
    ShopCoinUI::mInstance.reset();
    GameParticlesManager::instance.reset();
    GameTimeManager::instance.reset();
    GameLoaderStart::instance.reset();
    LoadUIAsync::instance.reset();
    PelmoraBridge::instance.reset();
    AdsController::instance.reset();
    AdsControllerEditor::instance.reset();
    MediationBridge::instance.reset();
    GameData::gameMode = GameMode::NORMAL;
    GameDataEditorMode::id_level_current = 0;
    GameDataEditorMode::isBackToLevelCurrent = false;
    // current() and chooseHandler() give access to the stored values themselves, so assigning to
    // the call's result overwrites them in place.
    LaunchArguments::current() = {};
    PropPlacer::chooseHandler() = nullptr;
});

} // namespace
} // namespace sd
