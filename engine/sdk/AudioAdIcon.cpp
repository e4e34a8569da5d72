/*
 * Runs one audio-ad icon at a time against the real clock: start notes the time and ducks the
 * game's sound, update ends the play or reports taps, and stop gives the sound back and calls the
 * ended callback. Elapsed time is not summed per frame; played derives it from the start time, and
 * both the end test and the ring in paint use that value.
 */
#include "engine/sdk/AudioAdIcon.h"

#include "engine/audio/AudioMix.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"

#include <cmath>
#include <utility>

namespace sd {

AudioAdIcon& AudioAdIcon::instance() {
    Scene& persistent = Engine::instance().scenes().persistent();
    if (auto* existing = persistent.findObjectOfType<AudioAdIcon>()) return *existing;
    return persistent.createObject("AudioAdIcon").addComponent<AudioAdIcon>();
}

AudioAdIcon* AudioAdIcon::existing() {
    Scene* persistent = Engine::exists() ? Engine::instance().scenes().persistentIfAlive() : nullptr;
    return persistent ? persistent->findObjectOfType<AudioAdIcon>() : nullptr;
}

void AudioAdIcon::awake() {
    if (!Renderer::exists()) return;
    Renderer::instance().addOverlay([self = Ref<AudioAdIcon>(this)](Canvas2D& canvas) {
        if (self) self->paint(canvas);
    });
}

void AudioAdIcon::start(Play play) {
    // The earlier play must end before play_ is overwritten, or its ended callback would be lost.
    if (playing_) stop();
    play_ = std::move(play);
    playing_ = true;
    paused_ = false;
    startedAt_ = Clock::realSeconds();
    AudioMix::setDuck(play_.duckVolume);
}

void AudioAdIcon::stop() {
    if (!playing_) return;
    playing_ = false;
    AudioMix::setDuck(1);
    // The callback is taken out of play_ before it runs, so it runs once at most and may itself
    // call start without its new play being cleared here.
    if (auto ended = std::exchange(play_.ended, nullptr)) ended();
}

void AudioAdIcon::setPaused(bool paused) {
    if (!playing_ || paused == paused_) return;
    paused_ = paused;
    // Resuming moves the start forward by the length of the pause: started at 100, paused at 105
    // and resumed at 112, the start becomes 107, so at 113 the ad has played 6 seconds.
    if (paused)
        pausedAt_ = Clock::realSeconds();
    else
        startedAt_ += Clock::realSeconds() - pausedAt_;
}

double AudioAdIcon::played() const {
    if (!playing_) return 0;
    return (paused_ ? pausedAt_ : Clock::realSeconds()) - startedAt_;
}

void AudioAdIcon::update() {
    if (!playing_) return;
    if (played() >= play_.length) {
        stop();
        return;
    }
    for (Vector2 press : Input::pressesThisFrame())
        if (play_.rect.contains(press) && play_.clicked) play_.clicked();
}

void AudioAdIcon::onDestroy() {
    // Cleared first so that stop still restores the sound but calls nobody back during teardown.
    play_.ended = nullptr;
    stop();
}

void AudioAdIcon::paint(Canvas2D& canvas) const {
    if (!playing_) return;
    const Rect r = play_.rect;
    // The lower bound of 0.1 avoids a division by zero for a zero length, and the cap keeps the
    // ring at one full turn.
    const float fraction = float(std::min(1.0, played() / std::max(0.1, play_.length)));
    canvas.drawSprite({.sprite = "circle", .rect = r, .color = Color::hex(0x2b2f3a)});
    canvas.drawSprite({.sprite = "circle",
                       .rect = r,
                       .color = Color::hex(0xffc83d),
                       .fill = FillMethod::Radial360,
                       .fillAmount = fraction});
    Rect inner{r.x + r.width * 0.1f, r.y + r.height * 0.1f, r.width * 0.8f, r.height * 0.8f};
    canvas.drawSprite({.sprite = "circle", .rect = inner, .color = Color::hex(0x2b2f3a)});
    // A speaker: the box and the cone, then a sound wave.
    float u = inner.width / 10;
    canvas.fillRect({inner.x + 2 * u, inner.y + 4 * u, 2 * u, 2 * u}, Color::white());
    canvas.fillRect({inner.x + 4 * u, inner.y + 2.5f * u, 1.5f * u, 5 * u}, Color::white());
    canvas.fillRect({inner.x + 6.5f * u, inner.y + 3.5f * u, 0.8f * u, 3 * u}, Color::white());
    canvas.fillRect({inner.x + 8 * u, inner.y + 2.5f * u, 0.8f * u, 5 * u}, Color::white());
}

} // namespace sd
