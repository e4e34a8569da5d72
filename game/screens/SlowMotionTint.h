#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

class UIWidget;

// Shows that slow motion runs: fades its widget (a soft vignette over the screen) in while the gameplay's
// slow motion runs and out when the clock is back to normal, in real time so the fade itself is not slowed.
class SlowMotionTint : public Component {
public:
    /// Seconds a full fade in or out takes.
    float fadeSeconds = 0.25f;

    static void reflect(Fields<SlowMotionTint>& f);

    void awake() override;
    void update() override;

private:
    UIWidget* widget_ = nullptr;
};

} // namespace sd
