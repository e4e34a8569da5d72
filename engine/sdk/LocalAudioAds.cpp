/*
 * Simulates audio ads that play behind an on-screen icon, one loaded ad at a time. createIconAd()
 * stores the event handlers and starts a load; its result comes back from the worker through the
 * main-thread queue to setAvailable(). show() uses up the available ad and starts the AudioAdIcon,
 * whose end reports closed and loads the next ad. Work that finishes late holds alive_ weakly and
 * does nothing once the object has gone.
 */
#include "engine/sdk/LocalAudioAds.h"

#include "engine/platform/Log.h"
#include "engine/render/Window.h"
#include "engine/scene/Engine.h"
#include "engine/sdk/AudioAdIcon.h"

namespace sd {
namespace {

// Handlers are optional, so an empty one is skipped here and callers need not check.
void postToMain(const std::function<void()>& fn) {
    if (fn) Engine::instance().mainThread().post(fn);
}

} // namespace

LocalAudioAds::LocalAudioAds(AudioAdSettings settings)
    : settings_(std::move(settings)), alive_(std::make_shared<LocalAudioAds*>(this)) {}

void LocalAudioAds::initialize(const std::string& appKey,
                               std::function<void(bool ok, const std::string& error)> done) {
    // Only the length is checked; a failed start makes createIconAd() do nothing but log.
    started_ = appKey.size() == 36;
    std::string error = started_ ? "" : "the application key is not a 36-character identifier";
    if (done)
        Engine::instance().mainThread().post(
            [done = std::move(done), ok = started_, error] { done(ok, error); });
}

void LocalAudioAds::createIconAd(const std::string& placementId, AudioAdEvents events) {
    if (!started_) {
        Log::warn("audio ads: placement {} asked before the SDK started", placementId);
        return;
    }
    // Stored before the load starts, so its result finds the new handlers.
    events_ = std::move(events);
    created_ = true;
    load();
}

void LocalAudioAds::setIconPosition(AudioIconCorner corner, Vector2 offset, float size) {
    corner_ = corner;
    offset_ = offset;
    size_ = size;
}

Rect LocalAudioAds::iconRect() const {
    // The offset is measured inward from the chosen corner: for the lower one, on a canvas 1000
    // high, a size of 100 and an offset of 20 give y = 880. x counts from the left edge for either
    // corner.
    float y = corner_ == AudioIconCorner::TopLeft ? offset_.y : Window::canvasSize.y - size_ - offset_.y;
    return {offset_.x, y, size_, size_};
}

void LocalAudioAds::load() {
    bool filled = fill_.fills(settings_.fillRate);
    worker_.schedule(settings_.loadDelay,
                     [queue = &Engine::instance().mainThread(), weak = std::weak_ptr(alive_), filled] {
                         queue->post([weak, filled] {
                             if (auto self = weak.lock()) (*self)->setAvailable(filled);
                         });
                     });
}

void LocalAudioAds::setAvailable(bool available) {
    // Handlers hear of changes only: a load that does not fill while no ad was available raises no
    // event.
    if (available == available_) return;
    available_ = available;
    if (debug_) Log::debug("audio ads: {}", available ? "an ad is available" : "no ad");
    if (events_.availabilityChanged) events_.availabilityChanged(available);
}

void LocalAudioAds::show() {
    if (!available_ || isPlaying()) {
        if (events_.showFailed)
            Engine::instance().mainThread().post([fn = events_.showFailed] { fn("no audio ad available"); });
        return;
    }
    // Cleared before the icon starts, so one load gives one show. This calls availabilityChanged
    // directly, not through the queue.
    setAvailable(false);
    // The clicked handler is copied now, while closed is looked up when the ad ends, so handlers
    // replaced during playback affect closed but not clicked.
    AudioAdIcon::instance().start({.rect = iconRect(),
                                   .length = settings_.length,
                                   .duckVolume = settings_.duckVolume,
                                   .clicked = [clicked = events_.clicked] { postToMain(clicked); },
                                   .ended =
                                       [weak = std::weak_ptr(alive_)] {
                                           // Holding self through the block keeps only the shared
                                           // pointer cell alive, not the ads object it points to.
                                           auto self = weak.lock();
                                           if (!self) return;
                                           postToMain((*self)->events_.closed);
                                           (*self)->load(); // the next one
                                       }});
    postToMain(events_.shown);
    postToMain(events_.impression);
}

void LocalAudioAds::close() {
    if (AudioAdIcon* icon = AudioAdIcon::existing()) icon->stop();
}

// Does nothing unless an icon is playing. The event follows each call, even one that repeats the
// current state.
void LocalAudioAds::pause(bool paused) {
    AudioAdIcon* icon = AudioAdIcon::existing();
    if (!icon || !icon->isPlaying()) return;
    icon->setPaused(paused);
    postToMain(paused ? events_.paused : events_.resumed);
}

bool LocalAudioAds::isPlaying() const {
    AudioAdIcon* icon = AudioAdIcon::existing();
    return icon && icon->isPlaying();
}

} // namespace sd
