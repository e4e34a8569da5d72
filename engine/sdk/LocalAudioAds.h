#pragma once

#include "engine/sdk/AdSettings.h"
#include "engine/sdk/AudioAdSdk.h"
#include "engine/sdk/DelayedWorker.h"
#include "engine/sdk/FillDraw.h"

#include <memory>

namespace sd {

// The audio-ad SDK's local stand-in. It starts only with an application key of 36 characters. Its placement
// loads an ad `loadDelay` seconds of the engine clock after it is made and after each ad ends, filling with
// the chance `fillRate` (a FillDraw of its own); `show` plays it behind the AudioAdIcon, with the
// game's sound ducked, for `length` seconds.
class LocalAudioAds : public AudioAdSdk {
public:
    explicit LocalAudioAds(AudioAdSettings settings);

    void initialize(const std::string& appKey,
                    std::function<void(bool ok, const std::string& error)> done) override;
    void setDebugLogging(bool debug) override { debug_ = debug; }
    void createIconAd(const std::string& placementId, AudioAdEvents events) override;
    void setIconPosition(AudioIconCorner corner, Vector2 offset, float size) override;
    bool isAvailable() const override { return available_; }
    void show() override;
    void close() override;
    void pause(bool paused) override;
    bool isPlaying() const override;

    // The icon's rectangle on the canvas for the current position.
    Rect iconRect() const;

private:
    void load();
    void setAvailable(bool available);

    AudioAdSettings settings_;
    AudioAdEvents events_;
    bool started_ = false, created_ = false, available_ = false, debug_ = false;
    AudioIconCorner corner_ = AudioIconCorner::BottomLeft;
    Vector2 offset_{80, 0};
    float size_ = 70;
    FillDraw fill_{"audio"};
    std::shared_ptr<LocalAudioAds*> alive_;
    DelayedWorker worker_; // last: joined before the rest goes
};

} // namespace sd
