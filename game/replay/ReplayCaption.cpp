/*
 * Looks a key up in the selected language pack and puts the text on the object's label once, at
 * start.
 */
#include "game/replay/ReplayCaption.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UILabel.h"
#include "game/progress/GameFlowData.h"

namespace sd {

SD_COMPONENT(ReplayCaption);

void ReplayCaption::reflect(Fields<ReplayCaption>& f) {
    f.field("key", &ReplayCaption::key, "language text key");
}

std::string ReplayCaption::text(std::string_view key) {
    Ref<GameFlowData> data = GameFlowData::instance();
    // Missing data, a pack that is not an object and an entry that is not a string all fall
    // through to the key itself.
    if (data && data->selectedLangpack.is_object()) {
        auto it = data->selectedLangpack.find(key);
        if (it != data->selectedLangpack.end() && it->is_string()) return it->get<std::string>();
    }
    Log::warn("No language text for \"{}\"", key);
    return std::string(key);
}

void ReplayCaption::start() {
    if (auto* label = getComponent<UILabel>()) label->text = text(key);
}

} // namespace sd
