#include "game/services/CheckShowAudioAds.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/services/PelmoraBridge.h"

namespace sd {

SD_COMPONENT(CheckShowAudioAds);

void CheckShowAudioAds::update() {
    timeCheck -= Time::deltaTime();
    if (timeCheck > 0) return;
    timeCheck = period;
    PelmoraBridge* bridge = PelmoraBridge::instance.get();
    // Only one audio ad at a time: a new one would cut the running one off.
    if (bridge && !bridge->isShowAudioAd && gameObject().activeInHierarchy()) bridge->ShowAudioAdEditor();
}

} // namespace sd
