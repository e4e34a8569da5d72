#pragma once

#include "engine/platform/Json.h"
#include "game/replay/ReplayRecording.h"

#include <optional>
#include <string_view>
#include <vector>

namespace sd {

// The moments of an attempt worth finding on the scrub bar.
struct ReplayMarker {
    enum class Kind { BigHit, BoneBreak, Tear, VehicleBreak };
    Kind kind = Kind::BigHit;
    float time = 0;
    long long amount = 0; ///< Points of the moment (a hit's damage summed over its step).

    static std::string_view name(Kind kind);
};

// Markers from a recording's score events: every bone break, tear and vehicle break, and the big hits, the
// steps whose damage points reach a quarter of the biggest step's (at most `maxBigHits`, the largest kept).
class ReplayMarkers {
public:
    static constexpr int maxBigHits = 12;

    explicit ReplayMarkers(const ReplayRecording& recording);

    const std::vector<ReplayMarker>& all() const { return markers_; } ///< By time.
    // The step of the most damage points; nothing when nothing hit.
    std::optional<ReplayMarker> biggestHit() const { return biggest_; }
    Json toJson() const;

private:
    std::vector<ReplayMarker> markers_;
    std::optional<ReplayMarker> biggest_;
};

} // namespace sd
