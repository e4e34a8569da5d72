#pragma once

#include "engine/scene/Component.h"

namespace sd {

// The editor's repeating audio-ad check: every 30 seconds of game time while its object is active, the
// facade is asked to play an audio ad with its icon at the top left.
class CheckShowAudioAds : public Component {
public:
    static constexpr float period = 30;

    float timeCheck = period;

    void update() override;
};

} // namespace sd
