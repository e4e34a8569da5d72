/*
 * Replays the button entrance each time the component is enabled: a routine lays out the grid,
 * aims every tween from below at its button's resting place, then hands them all to the shared
 * in-turn player.
 */
#include "game/screens/MenuButtonAnimation.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIGrid.h"
#include "game/screens/PanelButtonAnimation.h"

namespace sd {

SD_COMPONENT(MenuButtonAnimation);

void MenuButtonAnimation::reflect(Fields<MenuButtonAnimation>& f) {
    f.field("OutMenuButtons", &MenuButtonAnimation::OutMenuButtons, "position tweens of the buttons")
        .field("gridButton", &MenuButtonAnimation::gridButton, "grid of the buttons");
}

void MenuButtonAnimation::onEnable() { startRoutine(appear()); }

Routine MenuButtonAnimation::appear() {
    if (gridButton) gridButton->reposition();
    // A null tween still gets an entry, so places_ and OutMenuButtons share their indexes.
    if (places_.size() != OutMenuButtons.size()) {
        places_.clear();
        for (const Ref<TweenPosition>& tween : OutMenuButtons)
            places_.push_back(tween ? tween->transform().localPosition() : Vector3{});
    }
    for (std::size_t i = 0; i < OutMenuButtons.size(); ++i) {
        TweenPosition* tween = OutMenuButtons[i].get();
        if (!tween) continue;
        // A button resting at y = 50 starts at 50 - 200 = -150.
        tween->from = places_[i] - Vector3{0, rise, 0};
        tween->to = places_[i];
        tween->duration = PanelButtonAnimation::duration;
        tween->resetToBeginning();
    }
    co_await PanelButtonAnimation::playInTurn(OutMenuButtons);
}

} // namespace sd
