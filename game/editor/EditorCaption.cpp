/*
 * Swaps a label's authored caption for its key's entry in the selected language pack, once at
 * start, and offers the same lookup to other code.
 */
#include "game/editor/EditorCaption.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UILabel.h"
#include "game/progress/GameFlowData.h"

namespace sd {

SD_COMPONENT(EditorCaption);

std::string EditorCaption::text(const std::string& key, std::string fallback) {
    Ref<GameFlowData> data = GameFlowData::instance();
    // Without the flow data the fallback is returned with no log line.
    if (!data) return fallback;
    const Json& pack = data->selectedLangpack;
    if (pack.is_object() && pack.contains(key) && pack[key].is_string()) return pack[key].get<std::string>();
    Log::warn("Editor: no text for \"{}\"", key);
    return fallback;
}

void EditorCaption::start() {
    if (auto* label = getComponent<UILabel>()) label->text = text(key, label->text);
}

} // namespace sd
