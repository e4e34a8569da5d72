#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <vector>

namespace sd {

class TweenPosition;

// Brings a panel's buttons in one after another, along their authored tweens, whenever the panel appears.
class PanelButtonAnimation : public Component {
public:
    /// Seconds each button takes, and between the starts of two buttons.
    static constexpr float duration = 0.5f;
    static constexpr float stagger = 0.12f;

    std::vector<Ref<TweenPosition>> Buttons;

    static void reflect(Fields<PanelButtonAnimation>& f);

    // Plays the tweens forward in order, `stagger` real seconds apart; `tweens` must outlive the routine.
    static Routine playInTurn(const std::vector<Ref<TweenPosition>>& tweens);

    void onEnable() override;

private:
    Routine appear();
};

} // namespace sd
