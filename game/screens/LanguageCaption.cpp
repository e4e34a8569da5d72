#include "game/screens/LanguageCaption.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "game/progress/GameFlowData.h"

namespace sd {

SD_COMPONENT(LanguageCaption);

void LanguageCaption::start() {
    auto* label = getComponent<UILabel>();
    Ref<GameFlowData> data = GameFlowData::instance();
    if (!label || !data) {
        Log::warn("caption '{}' on '{}' has no label or no language pack", key, gameObject().name());
        return;
    }
    label->text = data->text(key);
}

} // namespace sd
