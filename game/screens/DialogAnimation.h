#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <optional>

namespace sd {

class TweenPosition;

// Drops a dialog from above into its place whenever it appears.
class DialogAnimation : public Component {
public:
    /// How far above its place the dialog starts, canvas pixels.
    static constexpr float drop = 800;
    static constexpr float duration = 0.3f;

    /// The object's own position tween.
    Ref<TweenPosition> Dialog;

    static void reflect(Fields<DialogAnimation>& f);

    void onEnable() override;

private:
    // Where the dialog rests, taken the first time; a visit cut short leaves it elsewhere.
    std::optional<Vector3> place_;
};

} // namespace sd
