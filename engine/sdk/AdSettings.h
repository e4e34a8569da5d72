#pragma once

#include "engine/sdk/AdFormat.h"

#include <map>
#include <string>
#include <vector>

namespace sd {

// One ad source's deployment settings (the local stand-in's knobs included).
struct AdSourceSettings {
    static constexpr std::size_t maxUnitsPerFormat = 3;

    float fillRate = 1;  ///< Chance, 0 to 1, that a load request gets an ad.
    float loadDelay = 1; ///< Real seconds a load takes on the worker thread.
    std::string appKey;  ///< Application key the SDK starts with; the mediation SDK refuses an empty one.
    /// Unit identifiers per format, at most three, index 0 low, 1 medium, 2 high; "" leaves a slot empty.
    std::map<AdFormat, std::vector<std::string>> units;

    const std::vector<std::string>& unitsOf(AdFormat format) const;
};

// How a full-screen ad runs on screen.
struct AdPlaybackSettings {
    float interstitialLength = 5; ///< Real seconds before an interstitial or app-open ad can be closed.
    float rewardedLength = 15;    ///< Real seconds a rewarded ad must run before it pays.
    bool testMode = true;         ///< Ads are marked "Test Ad" and earn nothing.
};

// The ad SDKs' deployment settings, from content/sdk/ads.json.
struct AdSettings {
    AdPlaybackSettings playback;
    AdSourceSettings network;   ///< The ad network with its priority units.
    AdSourceSettings mediation; ///< The mediation SDK: one unit per format.

    // Missing or invalid parts keep their defaults, with a log line.
    static AdSettings load();
    static AdSettings fromJson(const std::string& text);
};

} // namespace sd
