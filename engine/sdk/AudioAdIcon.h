#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <functional>

namespace sd {

class Canvas2D;

// The small icon of an audio advertisement while it plays: a round badge with a speaker and a ring that
// fills as the ad runs. While it shows the game's sound is ducked to `duckVolume`; it ends by itself after
// `length` seconds of the engine clock (standing still while paused) or when closed. One lives in the
// process-wide scene, made on first use; it paints as a renderer overlay when a renderer exists.
class AudioAdIcon : public Component {
public:
    struct Play {
        Rect rect;          ///< Canvas pixels.
        double length = 20; ///< Seconds of the engine clock.
        float duckVolume = 0.3f;
        std::function<void()> clicked; ///< A tap on the icon.
        std::function<void()> ended;   ///< It ran to its end or was closed.
    };

    static AudioAdIcon& instance();
    // The one that exists, without making one; null during teardown.
    static AudioAdIcon* existing();

    void start(Play play);
    void stop();
    void setPaused(bool paused);
    bool isPlaying() const { return playing_; }
    Rect rect() const { return play_.rect; }
    double played() const;

    void awake() override;
    void update() override;
    void onDestroy() override;
    void paint(Canvas2D& canvas) const;

private:
    Play play_;
    bool playing_ = false;
    bool paused_ = false;
    double startedAt_ = 0, pausedAt_ = 0;
};

} // namespace sd
