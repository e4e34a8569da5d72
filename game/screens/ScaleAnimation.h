#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

class TweenScale;

// Plays a scale tween from its start whenever its object appears.
class ScaleAnimation : public Component {
public:
    static constexpr float duration = 0.4f;

    /// When unset, the object's own scale tween.
    Ref<TweenScale> Button;

    static void reflect(Fields<ScaleAnimation>& f);

    void onEnable() override;
};

} // namespace sd
