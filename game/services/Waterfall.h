#pragma once

#include <functional>

namespace sd {

// The fixed order in which every caller tries the ad sources: the facade's high unit, the mediation SDK,
// the medium unit, the low unit. The first that is ready shows; when none is, both sources are asked to load
// and the callback never runs. Returns whether an ad is showing.
bool ShowInterstitialWaterfall(std::function<void()> onClose);
// The same for rewarded ads (which are not paced); `onCompleted` runs only for an ad watched to its end.
bool ShowRewardedWaterfall(std::function<void()> onCompleted);

} // namespace sd
