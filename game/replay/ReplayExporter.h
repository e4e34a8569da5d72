#pragma once

#include "engine/platform/Clock.h"
#include "engine/render/Image.h"
#include "game/replay/ReplayRecording.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

// The camera pictures are taken with: the recorded one, moving with the attempt, or one fixed view.
struct ReplayShotView {
    bool recorded = true;
    ReplayCameraSample fixed; ///< Used when not recorded.
};

// A stretch of an attempt, seconds after the launch.
struct ReplayStretch {
    float start = 0, end = 0;
};

// Pictures and animated GIFs of a recording, drawn off screen exactly as the replay shows them.
class ReplayExporter {
public:
    static constexpr int gifWidth = 480;
    static constexpr int gifFramesPerSecond = 25;
    static constexpr float longestGif = 10; ///< Seconds.
    static constexpr std::string_view folder = "Replays";

    // Empty without a renderer or with a size out of range.
    static Image renderFrame(const std::shared_ptr<const ReplayRecording>& recording, float time,
                             const ReplayShotView& view, int width, int height);
    // Two seconds around the biggest hit (the end of the attempt when nothing hit), inside the recording.
    static ReplayStretch defaultStretch(const ReplayRecording& recording);
    // `stretch` ordered, kept inside the recording and cut to longestGif seconds from its start.
    static ReplayStretch clampStretch(const ReplayRecording& recording, ReplayStretch stretch);
    // An animated GIF of the stretch: gifWidth pixels wide, 16:9, gifFramesPerSecond frames a second (one
    // frame at least); empty (with a log line) when it cannot be made.
    static std::vector<std::uint8_t> gif(const std::shared_ptr<const ReplayRecording>& recording,
                                         ReplayStretch stretch, const ReplayShotView& view);
    // A free name in the data directory: "Replays/<level>-<YYYY-MM-DD_HH-MM-SS>.<extension>", with "-2",
    // "-3", ... when taken. Only letters, digits and '-' of the level name are kept.
    static std::string fileName(std::string_view level, Clock::WallTime when, std::string_view extension);
    // Writes into the data directory; the name written, or nothing (with a log line).
    static std::optional<std::string> savePicture(const std::shared_ptr<const ReplayRecording>& recording,
                                                  float time, const ReplayShotView& view,
                                                  std::string_view level);
    static std::optional<std::string> saveGif(const std::shared_ptr<const ReplayRecording>& recording,
                                              ReplayStretch stretch, const ReplayShotView& view,
                                              std::string_view level);
};

} // namespace sd
