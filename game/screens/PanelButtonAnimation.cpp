/*
 * Each time the component is enabled, a routine lets the layout settle, rewinds the listed tweens
 * together and then starts them one by one. The static player also works on another list, but it
 * neither rewinds the tweens nor sets their duration.
 */
#include "game/screens/PanelButtonAnimation.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/TweenPosition.h"

namespace sd {

SD_COMPONENT(PanelButtonAnimation);

void PanelButtonAnimation::reflect(Fields<PanelButtonAnimation>& f) {
    f.field("Buttons", &PanelButtonAnimation::Buttons, "position tweens, played in order");
}

void PanelButtonAnimation::onEnable() { startRoutine(appear()); }

Routine PanelButtonAnimation::appear() {
    // The panel's layout settles in its first frames.
    co_await waitRealtime(0.02f);
    // All tweens are rewound before the first one plays, so that later buttons wait at their start
    // position instead of jumping there on their turn.
    for (const Ref<TweenPosition>& tween : Buttons)
        if (tween) {
            tween->duration = duration;
            tween->resetToBeginning();
        }
    co_await playInTurn(Buttons);
}

Routine PanelButtonAnimation::playInTurn(const std::vector<Ref<TweenPosition>>& tweens) {
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        // An empty slot still takes its turn: three entries start at 0, 0.12 and 0.24 seconds even
        // when the second is unset.
        if (i > 0) co_await waitRealtime(stagger);
        if (tweens[i]) tweens[i]->playForward();
    }
}

} // namespace sd
