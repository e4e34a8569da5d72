/*
 * Shows a finished recording in place of the live scene and steers it from keys and public calls.
 * open() saves and overrides the clock, camera and screens, and close() puts them back, so
 * whatever one changes the other must restore. In between, update() reads the keys and then
 * advance() moves time_ by real time, plays the sounds passed over, and has showFrame() hand the
 * moment to the view and camera. Seeking, panning and zooming change the same time_ and freeView_
 * and redraw at once, so they also work while paused.
 */
#include "game/replay/ReplayPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/StateDump.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "game/core/GameController.h"
#include "game/core/IngameCamera.h"
#include "game/core/Level.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/replay/ReplayCaption.h"
#include "game/replay/ReplayFrame.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplayScrubBar.h"
#include "game/replay/ReplayView.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace sd {

SD_COMPONENT(ReplayPlayer);

namespace {
constexpr float gifLengthWhenMarked = 2; // seconds, when a mark leaves no valid stretch
}

void ReplayPlayer::reflect(Fields<ReplayPlayer>& f) {
    f.field("recorder", &ReplayPlayer::recorder)
        .field("view", &ReplayPlayer::view)
        .field("controls", &ReplayPlayer::controls, "shown while the replay plays")
        .field("scrubBar", &ReplayPlayer::scrubBar)
        .field("timeLabel", &ReplayPlayer::timeLabel)
        .field("playLabel", &ReplayPlayer::playLabel)
        .field("cameraLabel", &ReplayPlayer::cameraLabel)
        .field("toast", &ReplayPlayer::toast)
        .field("biggestHitButton", &ReplayPlayer::biggestHitButton, "greyed out when nothing was hit")
        .field("audio", &ReplayPlayer::audio, "plays the recorded sounds")
        .field("replayLayer", &ReplayPlayer::replayLayer, "layer only the replay view is on")
        .field("toastSeconds", &ReplayPlayer::toastSeconds, "seconds of real time")
        .field("minZoom", &ReplayPlayer::minZoom, "smallest orthographic size of the free camera")
        .field("maxZoom", &ReplayPlayer::maxZoom, "largest orthographic size of the free camera");
}

// The first component to wake holds the instance; a later one destroys its own object before it
// registers anything.
void ReplayPlayer::awake() {
    if (instance && instance.get() != this) {
        GameObject::destroy(gameObject());
        return;
    }
    instance = this;
    // The dump callback holds a Ref rather than a bare this, so it gives an empty value once the
    // component is gone.
    Ref<ReplayPlayer> self(this);
    StateDump::add("replay", [self] { return self ? self->toJson() : Json(); });
}

void ReplayPlayer::start() {
    if (controls) controls->setActive(false);
    if (toast) toast->gameObject().setActive(false);
    if (view) view->gameObject().setLayer(replayLayer);
}

void ReplayPlayer::onDestroy() {
    // A rejected duplicate also ends up here and must not remove the dump entry that belongs to
    // the real instance.
    if (instance.get() != this) return;
    close();
    StateDump::remove("replay");
}

float ReplayPlayer::duration() const { return recording_ ? recording_->duration() : 0.f; }

const std::vector<ReplayMarker>& ReplayPlayer::markers() const {
    static const std::vector<ReplayMarker> none;
    return markers_ ? markers_->all() : none;
}

// Every refusal comes before the first change to the scene, so a false return leaves nothing to
// undo. Calling it while already open returns true and keeps the current position.
bool ReplayPlayer::open() {
    if (open_) return true;
    controller_ = GameController::instance;
    if (controller_ && controller_->State() != GAMESTATE::POSTGAME) return false;
    std::shared_ptr<const ReplayRecording> recording = ReplayRecorder::last();
    // Playback moves between steps, so a recording needs at least two of them.
    if (!recording || recording->stepCount() < 2) return false;
    recording_ = recording;
    markers_.emplace(*recording_);
    if (biggestHitButton) biggestHitButton->setInteractable(markers_->biggestHit().has_value());
    gifStretch_ = ReplayExporter::defaultStretch(*recording_);

    camera_ = Camera::main();
    if (camera_) {
        cameraPosition_ = camera_->transform().position();
        cameraSize_ = camera_->orthographicSize;
        cameraMask_ = camera_->cullingMask;
        // The camera is left with a single layer bit. The clamp to 30 keeps the shift out of the
        // sign bit of an int.
        camera_->cullingMask = 1 << std::clamp(replayLayer, 0, 30);
        follow_ = camera_->getComponent<IngameCamera>();
        // The script's own state is remembered, so one that was already disabled stays disabled
        // after close().
        followEnabled_ = follow_ && follow_->enabled();
        if (follow_) follow_->setEnabled(false);
    }
    // Must be read before the clock is stopped, or close() would restore 0.
    timeScale_ = Time::timeScale();
    Time::setTimeScale(0);
    hideScreens();
    if (controls) controls->setActive(true);
    if (view) view->recording = recording_;
    // Subscribed after the POSTGAME check above; from here on a change to any state closes the
    // replay, whatever its value.
    if (controller_) controller_->OnStateChange.add(this, [this](GAMESTATE) { close(); });

    open_ = true;
    time_ = 0;
    speed_ = 1;
    paused_ = false;
    freeCamera_ = false;
    freeView_ = ReplayFrame::cameraAt(*recording_, 0);
    showFrame();
    refreshLabels();
    return true;
}

// Safe to call twice: open_ is cleared first, so a nested or repeated call returns at once.
// recording_ and markers_ are kept, so duration() and markers() still answer after leaving.
void ReplayPlayer::close() {
    if (!open_) return;
    open_ = false;
    if (controller_) controller_->OnStateChange.remove(this);
    if (audio) audio->stop();
    if (view) view->recording.reset();
    if (controls) controls->setActive(false);
    // A widget may have been destroyed while the replay was open, hence the test of each Ref.
    for (const Hidden& h : hidden_)
        if (h.widget) h.widget->alpha = h.alpha;
    hidden_.clear();
    // A new attempt may have set the clock itself already; only the stop made here is undone.
    if (Time::timeScale() == 0) Time::setTimeScale(timeScale_);
    if (camera_) {
        camera_->transform().setPosition(cameraPosition_);
        camera_->orthographicSize = cameraSize_;
        camera_->cullingMask = cameraMask_;
    }
    if (follow_) follow_->setEnabled(followEnabled_);
    camera_.reset();
    follow_.reset();
}

void ReplayPlayer::hideScreens() {
    hidden_.clear();
    // The tree this component lives in is skipped, so widgets under the same root keep their
    // alpha.
    Transform* own = &transform().root();
    // Every loaded scene: the coin counter and other process-wide screens too.
    for (Scene* scene : Engine::instance().scenes().loaded())
        for (GameObject* root : scene->rootObjects())
            if (&root->transform() != own) hideWidgets(root->transform());
}

void ReplayPlayer::hideWidgets(Transform& t) {
    // The outermost widgets only: alpha multiplies down the tree.
    if (UIWidget* widget = t.gameObject().getComponent<UIWidget>()) {
        // The alpha is stored before it is zeroed. A widget that was already at 0 therefore goes
        // back to 0 and does not appear on leaving.
        hidden_.push_back({Ref<UIWidget>(widget), widget->alpha});
        widget->alpha = 0;
        return;
    }
    for (Transform* child : t.children())
        hideWidgets(*child);
}

void ReplayPlayer::update() {
    // Stands before the open_ test so that a toast still expires after the replay is closed. It
    // uses real time because the game clock is stopped during playback.
    if (toast && toast->gameObject().activeSelf() && Time::realtimeSinceStartup() >= toastUntil_)
        toast->gameObject().setActive(false);
    if (!open_) {
        // The return after this keeps the same press of P from reaching readKeys(), which would
        // close the replay again in the same frame.
        if (Input::getKeyDown(Key::P)) open();
        return;
    }
    readKeys();
    // Escape or P may just have closed the replay; advancing now would move the restored camera.
    if (!open_) return;
    advance(Time::unscaledDeltaTime());
}

void ReplayPlayer::readKeys() {
    if (Input::getKeyDown(Key::Escape) || Input::getKeyDown(Key::P)) return close();
    if (Input::getKeyDown(Key::Space)) togglePlay();
    // The arrows move a tenth of a second and may ask for a time outside the recording; setTime()
    // clamps it.
    if (Input::getKeyDown(Key::Left)) setTime(time_ - 0.1f);
    if (Input::getKeyDown(Key::Right)) setTime(time_ + 0.1f);
}

// Real time is scaled by the speed: a frame of 0.02 s at 0.25x moves the replay 0.005 s. At the
// end it pauses there, and the last picture stays. The frame is shown while paused too.
void ReplayPlayer::advance(float realDelta) {
    if (!paused_) {
        float to = std::min(time_ + realDelta * speed_, duration());
        // Needs the old time_ as the start of the span, so it runs before time_ is moved.
        playSounds(time_, to);
        time_ = to;
        if (time_ >= duration()) paused_ = true;
    }
    showFrame();
    refreshLabels();
}

void ReplayPlayer::playSounds(float from, float to) {
    if (!audio || !recording_ || to <= from) return;
    Ref<PlayerPersistentData> data = PlayerPersistentData::instance();
    if (data && !data->Sound()) return;
    const std::vector<ReplaySound>& sounds = recording_->sounds();
    // The span leaves out from and includes to. A sound at 1.02 s plays in the frame from 1.00 to
    // 1.02 and not again in the next one, which starts at 1.02. The search relies on the sounds
    // being sorted by time.
    auto it = std::upper_bound(sounds.begin(), sounds.end(), from,
                               [](float t, const ReplaySound& s) { return t < s.time; });
    for (; it != sounds.end() && it->time <= to; ++it) {
        // Slow motion lowers the sound with the picture.
        audio->setPitch(std::clamp(it->pitch * speed_, 0.1f, 4.f));
        audio->playOneShot(it->clip, it->volume);
    }
}

void ReplayPlayer::showFrame() {
    if (!recording_) return;
    if (view) view->time = time_;
    if (!camera_) return;
    ReplayCameraSample eye = freeCamera_ ? freeView_ : ReplayFrame::cameraAt(*recording_, time_);
    Vector3 at = camera_->transform().position();
    // The camera's own z is kept, since the recorded view holds just a position in the plane and a
    // size.
    camera_->transform().setPosition({eye.position.x, eye.position.y, at.z});
    camera_->orthographicSize = eye.orthographicSize;
}

void ReplayPlayer::refreshLabels() {
    if (timeLabel) timeLabel->text = fmt::format("{:.2f} / {:.2f} s   {}×", time_, duration(), speed_);
    // The caption names what a press will do, not the present state; the camera caption below
    // works the same way.
    if (playLabel) playLabel->text = ReplayCaption::text(paused_ ? "replayplay" : "replaypause");
    if (cameraLabel)
        cameraLabel->text = ReplayCaption::text(freeCamera_ ? "replayrecordedcamera" : "replayfreecamera");
}

void ReplayPlayer::showToast(const std::string& text) {
    if (!toast) return;
    toast->text = text;
    toast->gameObject().setActive(true);
    toastUntil_ = Time::realtimeSinceStartup() + toastSeconds;
}

void ReplayPlayer::togglePlay() {
    if (!open_) return;
    // Pressing play at the very end starts over; otherwise advance() would pause again at once.
    if (paused_ && time_ >= duration()) time_ = 0;
    paused_ = !paused_;
    refreshLabels();
}

void ReplayPlayer::setSpeed(float speed) {
    // Exact comparison of floats works here because 0.25, 0.5, 1 and 2 are all exact in binary.
    if (std::find(std::begin(speeds), std::end(speeds), speed) == std::end(speeds)) return;
    speed_ = speed;
    refreshLabels();
}

void ReplayPlayer::setTime(float seconds) {
    if (!open_) return;
    // NaN would pass through the clamp and stick in time_, so a value that is not finite leaves
    // the time as it was.
    time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.f, duration()) : time_;
    showFrame();
    refreshLabels();
}

void ReplayPlayer::jumpToBiggestHit() {
    if (!open_ || !markers_) return;
    if (std::optional<ReplayMarker> hit = markers_->biggestHit()) {
        // Paused first so that the labels refreshed by setTime() already show it and the hit stays
        // on screen.
        paused_ = true;
        setTime(hit->time);
    }
}

void ReplayPlayer::toggleCamera() {
    if (!open_) return;
    // The free camera starts from the recorded view, so switching never jumps.
    if (!freeCamera_) freeView_ = ReplayFrame::cameraAt(*recording_, time_);
    freeCamera_ = !freeCamera_;
    showFrame();
    refreshLabels();
}

void ReplayPlayer::pan(Vector2 canvasDelta) {
    if (!open_) return;
    if (!freeCamera_) toggleCamera();
    // The orthographic size is half the view's height, spread over 1080 canvas pixels. At size 5
    // the view is 10 units high, so a drag of 108 pixels moves it 1 unit.
    float unitsPerPixel = 2 * freeView_.orthographicSize / 1080.f;
    freeView_.position.x -= canvasDelta.x * unitsPerPixel;
    freeView_.position.y += canvasDelta.y * unitsPerPixel;
    showFrame();
}

void ReplayPlayer::zoom(float factor) {
    // Written as a negated comparison so that NaN is refused along with zero and negative factors.
    if (!open_ || !(factor > 0) || !std::isfinite(factor)) return;
    if (!freeCamera_) toggleCamera();
    // Dividing makes larger factors show less: size 10 with factor 2 becomes 5, and with factor 10
    // it would be 1 and is held at minZoom, 2 by default.
    freeView_.orthographicSize = std::clamp(freeView_.orthographicSize / factor, minZoom, maxZoom);
    showFrame();
}

void ReplayPlayer::markGifStart() {
    if (!open_) return;
    ReplayStretch s{time_, gifStretch_.end};
    // The new start wins and the end gives way. With an end at 3 s, marking 5 s gives 5 to 7 s; an
    // overlong stretch is cut the same way.
    if (s.end <= s.start || s.end - s.start > ReplayExporter::longestGif)
        s.end = s.start + gifLengthWhenMarked;
    gifStretch_ = ReplayExporter::clampStretch(*recording_, s);
}

void ReplayPlayer::markGifEnd() {
    if (!open_) return;
    ReplayStretch s{gifStretch_.start, time_};
    // The mirror case: the new end wins. With a start at 3 s, marking 1 s gives -1 to 1 s, so the
    // start can be negative until clampStretch() has had it.
    if (s.end <= s.start || s.end - s.start > ReplayExporter::longestGif)
        s.start = s.end - gifLengthWhenMarked;
    gifStretch_ = ReplayExporter::clampStretch(*recording_, s);
}

// The flag is true for the recorded camera; the free view is passed along in both cases.
ReplayShotView ReplayPlayer::shotView() const { return {!freeCamera_, freeView_}; }

std::string ReplayPlayer::levelName() const {
    Ref<GameController> gc = GameController::instance;
    if (!gc || !gc->currentLevel) return "";
    // A level without a name goes by its number, such as Level7.
    return gc->currentLevel->levelName.empty() ? fmt::format("Level{}", gc->currentLevel->levelID)
                                               : gc->currentLevel->levelName;
}

void ReplayPlayer::savePicture() {
    if (!open_) return;
    std::optional<std::string> name = ReplayExporter::savePicture(recording_, time_, shotView(), levelName());
    if (name) lastSaved_ = *name;
    // The caption is a format string known only at run time, hence fmt::runtime; a malformed
    // placeholder in it would throw here instead of failing the build.
    showToast(name ? fmt::format(fmt::runtime(ReplayCaption::text("replaysaved")), *name)
                   : ReplayCaption::text("replaysavefailed"));
}

void ReplayPlayer::saveGif() {
    if (!open_) return;
    std::optional<std::string> name =
        ReplayExporter::saveGif(recording_, gifStretch_, shotView(), levelName());
    if (name) lastSaved_ = *name;
    showToast(name ? fmt::format(fmt::runtime(ReplayCaption::text("replaysaved")), *name)
                   : ReplayCaption::text("replaysavefailed"));
}

Json ReplayPlayer::toJson() const {
    const ReplayRecording* recording = recorder ? recorder->current() : nullptr;
    // This local pointer keeps the last recording alive while the raw pointer below is in use.
    std::shared_ptr<const ReplayRecording> last = ReplayRecorder::last();
    if (!recording) recording = last.get();
    Json out;
    out["recording"] = recording ? Json{{"frames", recording->stepCount()},
                                        {"bytes", recording->bytes()},
                                        {"duration", recording->duration()},
                                        {"truncated", recording->truncated()},
                                        {"sprites", recording->tracks().size()},
                                        {"particles", recording->particles().size()},
                                        {"sounds", recording->sounds().size()},
                                        {"active", recorder && recorder->current() == recording}}
                                 : Json();
    out["playing"] = open_ ? Json{{"time", time_},
                                  {"speed", speed_},
                                  {"duration", duration()},
                                  {"paused", paused_},
                                  {"camera", freeCamera_ ? "free" : "recorded"},
                                  {"gif", {{"start", gifStretch_.start}, {"end", gifStretch_.end}}}}
                           : Json();
    // While open, the markers are those of the recording being played. When closed they are worked
    // out afresh from the last recording, which may be newer than the one last opened.
    std::optional<ReplayMarkers> shown = markers_;
    if (!open_ && last) shown.emplace(*last);
    out["markers"] = shown ? shown->toJson() : Json::array();
    std::optional<ReplayMarker> hit = shown ? shown->biggestHit() : std::nullopt;
    out["biggestHit"] = hit ? Json(hit->time) : Json();
    out["lastSaved"] = lastSaved_;
    return out;
}

} // namespace sd
