/*
 * Writes the text of one key on the label of its own object at start and after each language
 * change, and offers the same lookup to other screens as a static call.
 */
#include "game/screens/LanguageCaption.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "game/progress/GameFlowData.h"

namespace sd {

SD_COMPONENT(LanguageCaption);

std::string LanguageCaption::text(std::string_view key) {
    Ref<GameFlowData> flow = GameFlowData::instance();
    return flow ? flow->text(key) : std::string(key);
}

void LanguageCaption::start() {
    // Works before data_ is set, because text fetches the game data itself.
    show();
    data_ = GameFlowData::instance();
    if (data_) data_->OnLanguageChanged.add(this, [this] { show(); });
}

void LanguageCaption::onDestroy() {
    if (data_) data_->OnLanguageChanged.remove(this);
}

void LanguageCaption::show() {
    auto* label = getComponent<UILabel>();
    if (!label) {
        Log::warn("caption '{}' on '{}' has no label", key, gameObject().name());
        return;
    }
    label->text = text(key);
}

} // namespace sd
