#pragma once

#include "engine/math/Vector.h"

#include <functional>
#include <string>

namespace sd {

enum class AudioIconCorner { BottomLeft, TopLeft };

// What the icon placement of an audio advertisement reports. Every callback runs on the main thread.
struct AudioAdEvents {
    std::function<void(bool available)> availabilityChanged;
    std::function<void()> shown;
    std::function<void()> clicked;
    std::function<void()> muted;
    std::function<void()> closed;
    std::function<void(const std::string& error)> showFailed;
    std::function<void()> paused;
    std::function<void()> resumed;
    std::function<void()> impression;
};

// An audio-ad SDK: one icon placement whose advertisement plays as sound behind a small icon, while the game
// goes on. Main thread.
class AudioAdSdk {
public:
    virtual ~AudioAdSdk() = default;

    virtual void initialize(const std::string& appKey,
                            std::function<void(bool ok, const std::string& error)> done) = 0;
    virtual void setDebugLogging(bool debug) = 0;
    // Makes the placement and starts loading its first ad.
    virtual void createIconAd(const std::string& placementId, AudioAdEvents events) = 0;
    // Canvas pixels: `offset` from the corner, `size` the icon's side.
    virtual void setIconPosition(AudioIconCorner corner, Vector2 offset, float size) = 0;
    virtual bool isAvailable() const = 0;
    virtual void show() = 0;
    virtual void close() = 0;
    // The application went to the background (true) or came back.
    virtual void pause(bool paused) = 0;
    virtual bool isPlaying() const = 0;
};

} // namespace sd
