/*
 * Looks up the operation name stored on a button and calls the matching member function when the
 * button is clicked. start attaches run to the click event of the UIButton on the same object, and
 * onDestroy detaches it. The name is looked up again at each click, so a change to it after start
 * takes effect on the next one. The controller or panel that receives the call is also found at
 * click time and is not kept.
 */
#include "game/screens/HudButton.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "game/core/GameController.h"
#include "game/screens/EndgameUIController.h"
#include "game/screens/PanelMission.h"

#include <functional>
#include <map>

namespace sd {

SD_COMPONENT(HudButton);

namespace {

using Operation = std::function<void(HudButton&)>;

// The instance is read when the click comes, not when the table is built, so the table may exist
// before any controller does. Without an instance the click has no effect.
Operation onController(void (GameController::*method)()) {
    return [method](HudButton&) {
        if (GameController::instance) (GameController::instance.get()->*method)();
    };
}

// The panel is searched for from the clicked button through its parents, so two panels of one type
// each answer to their own buttons. A button outside such a panel does nothing.
template <typename Panel> Operation onPanel(void (Panel::*method)()) {
    return [method](HudButton& button) {
        if (Panel* panel = button.gameObject().getComponentInParent<Panel>()) (panel->*method)();
    };
}

const std::map<std::string, Operation, std::less<>>& operations() {
    // Built once, on first use, and shared by knows and run, so a name that passes the check in
    // start is also one that run finds.
    static const std::map<std::string, Operation, std::less<>> table{
        {"nextPose", onController(&GameController::nextPose)},
        {"prevPose", onController(&GameController::prevPose)},
        {"selectDolls", onController(&GameController::selectDolls)},
        {"selectVehicles", onController(&GameController::selectVehicles)},
        {"selectKits", onController(&GameController::selectKits)},
        {"selectProps", onController(&GameController::selectProps)},
        {"ClearProps", onController(&GameController::ClearProps)},
        {"Eject", onController(&GameController::Eject)},
        {"UseKit", onController(&GameController::UseKit)},
        {"pauseGame", onController(&GameController::pauseGame)},
        {"resumeGame", onController(&GameController::resumeGame)},
        {"toLevels", onController(&GameController::toLevels)},
        {"toEditor", onController(&GameController::toEditor)},
        {"toMenu", onController(&GameController::toMenu)},
        {"ClickResetSimulate", onController(&GameController::ClickResetSimulate)},
        {"X2Coin", onPanel(&EndgameUIController::X2Coin)},
        {"UnlockLevel", onPanel(&EndgameUIController::UnlockLevel)},
        {"WatchAdTryOnceMore", onPanel(&EndgameUIController::WatchAdTryOnceMore)},
        {"TweenBack", onPanel(&PanelMission::TweenBack)},
    };
    return table;
}

} // namespace

void HudButton::reflect(Fields<HudButton>& f) {
    f.field("operation", &HudButton::operation, "operation a click runs");
}

bool HudButton::knows(const std::string& name) { return operations().contains(name); }

void HudButton::run() {
    auto it = operations().find(operation);
    if (it != operations().end()) it->second(*this);
}

void HudButton::start() {
    if (!knows(operation))
        Log::warn("HudButton on \"{}\": unknown operation \"{}\"", gameObject().name(), operation);
    // The handler captures this and is registered under this as its key; onDestroy needs the same
    // key to remove it before the pointer dangles.
    if (auto* button = getComponent<UIButton>()) button->onClick.add(this, [this] { run(); });
}

void HudButton::onDestroy() {
    if (auto* button = getComponent<UIButton>()) button->onClick.remove(this);
}

} // namespace sd
