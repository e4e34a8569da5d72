#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <vector>

namespace sd {

class TweenPosition;
class UIGrid;

// Raises the main menu's buttons from below into their places, one after another, whenever it appears.
class MenuButtonAnimation : public Component {
public:
    /// How far below its place each button starts, canvas pixels.
    static constexpr float rise = 200;

    std::vector<Ref<TweenPosition>> OutMenuButtons;
    /// Laid out first so the buttons' places are final.
    Ref<UIGrid> gridButton;

    static void reflect(Fields<MenuButtonAnimation>& f);

    void onEnable() override;

private:
    Routine appear();

    // Where each button rests, taken the first time; a visit cut short leaves them elsewhere.
    std::vector<Vector3> places_;
};

} // namespace sd
