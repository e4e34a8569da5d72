/*
 * Polls the facade's consent flag on each update and switches the button only when its state
 * differs, so a flag that arrives late still takes effect; the caption is written once, at start.
 */
#include "game/services/PrivacyOptionsButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/progress/GameFlowData.h"
#include "game/services/PelmoraBridge.h"

namespace sd {

SD_COMPONENT(PrivacyOptionsButton);

void PrivacyOptionsButton::start() {
    if (!caption) return;
    // A text equal to its key is not used, so the caption keeps what it had.
    if (Ref<GameFlowData> data = GameFlowData::instance())
        if (std::string text = data->text("privacyoptions"); text != "privacyoptions") caption->text = text;
}

void PrivacyOptionsButton::update() {
    if (!button) return;
    bool wanted = PelmoraBridge::instance && PelmoraBridge::instance->isHaveGDPR;
    if (button->activeSelf() != wanted) button->setActive(wanted);
}

} // namespace sd
