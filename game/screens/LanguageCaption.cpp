#include "game/screens/LanguageCaption.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UILabel.h"
#include "game/progress/GameFlowData.h"

namespace sd {

SD_COMPONENT(LanguageCaption);

std::string LanguageCaption::text(std::string_view key) {
    Ref<GameFlowData> flow = GameFlowData::instance();
    return flow ? flow->text(key) : std::string(key);
}

void LanguageCaption::start() {
    if (auto* label = getComponent<UILabel>()) label->text = text(key);
}

} // namespace sd
