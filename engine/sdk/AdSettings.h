#pragma once

#include "engine/sdk/AdFormat.h"

#include <map>
#include <optional>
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

// The audio-ad SDK: one icon placement whose audio advertisement plays behind a small icon.
struct AudioAdSettings {
    std::string appKey; ///< The SDK's application key (a 36-character identifier); empty: it does not start.
    std::string placementId; ///< The icon placement (9 digits).
    float fillRate = 1;      ///< Chance, 0 to 1, that a load gets an ad.
    float loadDelay = 3;     ///< Seconds of the engine clock until an ad becomes available.
    float length = 20;       ///< Seconds of the engine clock an audio advertisement plays.
    float duckVolume = 0.3f; ///< The game's sound volume, 0 to 1, while one plays.
};

// How the stand-ins decide whether a load fills: by each source's `fillRate` drawn from the seeded random
// source, or always, or never (scripts test both waterfalls' paths with these).
enum class AdFill { Seeded, Always, Never };
std::optional<AdFill> adFillFromName(std::string_view name);

// How a full-screen ad runs on screen.
struct AdPlaybackSettings {
    float interstitialLength = 5; ///< Real seconds before an interstitial or app-open ad can be closed.
    float rewardedLength = 15;    ///< Real seconds a rewarded ad must run before it pays.
    bool testMode = true;         ///< Ads are marked "Test Ad" and earn nothing.
};

// The ad SDKs' deployment settings, from content/sdk/ads.json.
struct AdSettings {
    AdPlaybackSettings playback;
    AdFill fill = AdFill::Seeded; ///< "fill": "seeded", "always" or "never"; the command line overrides it.
    AdSourceSettings network;     ///< The ad network with its priority units.
    AdSourceSettings mediation;   ///< The mediation SDK: one unit per format.
    AudioAdSettings audio;
    std::string attributionKey; ///< The attribution SDK's application key (16 hexadecimal characters).

    // "always" and "never" set every source's fill rate to 1 and 0.
    void applyFill(AdFill mode);

    // Missing or invalid parts keep their defaults, with a log line. The fill mode of the command line
    // (LaunchArguments::adsFill), when given, replaces the file's.
    static AdSettings load();
    static AdSettings fromJson(const std::string& text);
};

} // namespace sd
