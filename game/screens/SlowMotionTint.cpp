#include "game/screens/SlowMotionTint.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/UIWidget.h"
#include "game/core/GameTimeManager.h"

#include <algorithm>

namespace sd {

SD_COMPONENT(SlowMotionTint);

void SlowMotionTint::reflect(Fields<SlowMotionTint>& f) {
    f.field("fadeSeconds", &SlowMotionTint::fadeSeconds, "seconds a full fade takes");
}

void SlowMotionTint::awake() {
    widget_ = getComponent<UIWidget>();
    if (widget_) widget_->alpha = 0;
}

void SlowMotionTint::update() {
    if (!widget_) return;
    Ref<GameTimeManager> time = GameTimeManager::instance;
    // A clock below its normal speed; a pause stops it at 0, which is no slow motion.
    float scale = Time::timeScale();
    bool slow = time && scale > 0 && scale < time->globalTime;
    float change = fadeSeconds > 0 ? Time::unscaledDeltaTime() / fadeSeconds : 1;
    widget_->alpha = std::clamp(widget_->alpha + (slow ? change : -change), 0.f, 1.f);
}

} // namespace sd
