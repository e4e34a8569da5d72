#include "game/editor/EditorCaption.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UILabel.h"
#include "game/progress/GameFlowData.h"

namespace sd {

SD_COMPONENT(EditorCaption);

void EditorCaption::start() {
    auto* label = getComponent<UILabel>();
    Ref<GameFlowData> data = GameFlowData::instance();
    if (!label || !data) return;
    const Json& pack = data->selectedLangpack;
    if (pack.is_object() && pack.contains(key) && pack[key].is_string())
        label->text = pack[key].get<std::string>();
    else
        Log::warn("Editor: no text for \"{}\"", key);
}

} // namespace sd
