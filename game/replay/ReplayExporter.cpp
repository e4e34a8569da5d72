/*
 * Draws moments of a recording off screen and stores them as PNG pictures or animated GIFs. Both
 * routes build a Stage, a private scene with a camera and a replay view, and shoot it at given
 * times; a GIF uses one Stage for all its frames. The save functions render and encode first, then
 * choose a free name and write, and a failure ends in a log line and an empty result.
 */
#include "game/replay/ReplayExporter.h"

#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GifWriter.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "game/replay/ReplayFrame.h"
#include "game/replay/ReplayMarkers.h"
#include "game/replay/ReplayView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <fmt/format.h>

namespace sd {
namespace {

// A scene of its own holding a camera and a replay view, so pictures never depend on what the game shows.
class Stage {
public:
    // Reads the recording at once, so callers must rule out null first. camera_ and view_ point at
    // components of scene_ and are not owned here.
    explicit Stage(const std::shared_ptr<const ReplayRecording>& recording) : scene_("replay-export") {
        camera_ = &scene_.createObject("Camera").addComponent<Camera>();
        camera_->backgroundColor = recording->background();
        view_ = &scene_.createObject("View").addComponent<ReplayView>();
        view_->recording = recording;
    }

    Image shoot(float time, const ReplayShotView& view, int width, int height) {
        // The recorded camera is sampled anew for each shot, so it moves through a GIF, while a
        // fixed view stays put.
        ReplayCameraSample eye = view.recorded ? ReplayFrame::cameraAt(*view_->recording, time) : view.fixed;
        camera_->transform().setPosition({eye.position.x, eye.position.y, -10});
        camera_->orthographicSize = eye.orthographicSize;
        view_->time = time;
        return Renderer::instance().renderCamera(*camera_, width, height);
    }

private:
    Scene scene_;
    Camera* camera_;
    ReplayView* view_;
};

// 480 * 9 / 16 = 270; multiplying before dividing avoids losing the fraction of 9 / 16.
constexpr int gifHeight = ReplayExporter::gifWidth * 9 / 16;

// Each pixel the mean of a 2 x 2 block: drawn at twice the size and halved, thin outlines of a small GIF
// blend into their fill instead of breaking into specks.
Image halved(const Image& big) {
    Image small(big.width() / 2, big.height() / 2);
    for (int y = 0; y < small.height(); ++y) {
        const std::uint8_t* top = big.data() + std::size_t(2 * y) * std::size_t(big.pitch());
        const std::uint8_t* bottom = top + big.pitch();
        std::uint8_t* out = small.data() + std::size_t(y) * std::size_t(small.pitch());
        for (int x = 0; x < small.width(); ++x, top += 8, bottom += 8, out += 4) {
            // Adding 2 before dividing by 4 rounds to nearest: 10, 11, 11 and 11 sum to 43, and 45
            // / 4 gives 11 where plain division gives 10.
            for (int c = 0; c < 3; ++c)
                out[c] = std::uint8_t((top[c] + top[4 + c] + bottom[c] + bottom[4 + c] + 2) / 4);
            out[3] = 255;
        }
    }
    return small;
}

std::string localDate(Clock::WallTime when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

} // namespace

Image ReplayExporter::renderFrame(const std::shared_ptr<const ReplayRecording>& recording, float time,
                                  const ReplayShotView& view, int width, int height) {
    if (!recording || !Renderer::exists()) return {};
    Stage stage(recording);
    return stage.shoot(time, view, width, height);
}

ReplayStretch ReplayExporter::defaultStretch(const ReplayRecording& recording) {
    std::optional<ReplayMarker> hit = ReplayMarkers(recording).biggestHit();
    // Without a hit in a 10 second attempt this asks for 9 to 11, which clampStretch turns into 8
    // to 10.
    float centre = hit ? hit->time : recording.duration();
    return clampStretch(recording, {centre - 1, centre + 1});
}

ReplayStretch ReplayExporter::clampStretch(const ReplayRecording& recording, ReplayStretch s) {
    float duration = recording.duration();
    if (s.end < s.start) std::swap(s.start, s.end);
    // A stretch that runs past either end keeps its length where it can.
    float length = std::min(s.end - s.start, longestGif);
    // The length is already fixed, so moving the start does not shorten the stretch: in a long
    // enough recording, -0.6 to 1.4 becomes 0 to 2.
    s.start = std::clamp(s.start, 0.f, duration);
    if (s.start + length > duration) s.start = std::max(0.f, duration - length);
    // Matters when the recording is shorter than the stretch: the start is then 0 and the end is
    // the duration.
    s.end = std::min(s.start + length, duration);
    return s;
}

std::vector<std::uint8_t> ReplayExporter::gif(const std::shared_ptr<const ReplayRecording>& recording,
                                              ReplayStretch stretch, const ReplayShotView& view) {
    if (!recording || recording->stepCount() == 0 || !Renderer::exists()) {
        Log::warn("No GIF: {}", recording && recording->stepCount() ? "no renderer" : "nothing was recorded");
        return {};
    }
    stretch = clampStretch(*recording, stretch);
    // Two seconds give 50 frames; a stretch of zero length still gives 1.
    int frames = std::max(1, int(std::lround((stretch.end - stretch.start) * gifFramesPerSecond)));
    auto timeOf = [&](int frame) { return stretch.start + float(frame) / gifFramesPerSecond; };
    Stage stage(recording);
    auto frameAt = [&](float time) { return halved(stage.shoot(time, view, 2 * gifWidth, 2 * gifHeight)); };
    // The palette from a few frames spread over the stretch, then every frame against it.
    std::vector<Image> samples;
    constexpr int paletteSamples = 6;
    // First and last frame are included: with 50 frames the samples are 0, 9, 19, 29, 39 and 49,
    // and with 1 frame all six are frame 0.
    for (int i = 0; i < paletteSamples; ++i)
        samples.push_back(frameAt(timeOf(i * (frames - 1) / (paletteSamples - 1))));
    // GIF delays count in hundredths of a second, so 25 frames a second means 4 for each; a rate
    // that does not divide 100 would play at a different speed.
    GifWriter writer(gifWidth, gifHeight, GifPalette::fromImages(samples), 100 / gifFramesPerSecond);
    samples.clear();
    for (int i = 0; i < frames; ++i)
        if (!writer.addFrame(frameAt(timeOf(i)))) return {};
    return writer.finish();
}

std::string ReplayExporter::fileName(std::string_view level, Clock::WallTime when,
                                     std::string_view extension) {
    std::string name;
    for (char c : level) {
        // The cast matters because isalnum is undefined for most negative char values. "
        // Big--Jump! " becomes "Big-Jump": leading and repeated separators add nothing, and the
        // trailing one is popped below.
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if ((c == ' ' || c == '-' || c == '_') && !name.empty() && name.back() != '-')
            name += '-';
    }
    while (!name.empty() && name.back() == '-')
        name.pop_back();
    if (name.empty()) name = "Replay";
    std::string base = fmt::format("{}/{}-{}", folder, name, localDate(when));
    std::string candidate = fmt::format("{}.{}", base, extension);
    for (int n = 2; DataDir::exists(candidate); ++n)
        candidate = fmt::format("{}-{}.{}", base, n, extension);
    return candidate;
}

std::optional<std::string>
ReplayExporter::savePicture(const std::shared_ptr<const ReplayRecording>& recording, float time,
                            const ReplayShotView& view, std::string_view level) {
    // An image that could not be drawn comes back empty and is not encoded; the empty PNG then
    // takes the same path as a failed write.
    Image image = renderFrame(recording, time, view, int(Window::canvasSize.x), int(Window::canvasSize.y));
    std::vector<std::uint8_t> png = image.empty() ? std::vector<std::uint8_t>{} : encodePng(image);
    std::string name = fileName(level, Clock::now(), "png");
    if (png.empty() || !DataDir::writeBytes(name, png)) {
        Log::warn("The replay picture could not be saved");
        return std::nullopt;
    }
    return name;
}

std::optional<std::string> ReplayExporter::saveGif(const std::shared_ptr<const ReplayRecording>& recording,
                                                   ReplayStretch stretch, const ReplayShotView& view,
                                                   std::string_view level) {
    std::vector<std::uint8_t> bytes = gif(recording, stretch, view);
    // Named after rendering, so the date tells when the GIF was finished, not when it was asked
    // for.
    std::string name = fileName(level, Clock::now(), "gif");
    if (bytes.empty() || !DataDir::writeBytes(name, bytes)) {
        Log::warn("The replay GIF could not be saved");
        return std::nullopt;
    }
    return name;
}

} // namespace sd
