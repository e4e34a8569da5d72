#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTypes.h"
#include "game/replay/ReplayExporter.h"
#include "game/replay/ReplayMarkers.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sd {

class AudioSource;
class Camera;
class GameController;
class IngameCamera;
class ReplayRecorder;
class ReplayScrubBar;
class ReplayView;
class UIButton;
class UILabel;
class UIWidget;

// Plays the last attempt back in the gameplay scene from the results screen, without running the
// simulation: the game clock stops, the screens fade out, the camera sees only the replay's layer, and the
// recorded pictures and sounds play at 0.25x to 2x with pause, scrubbing, a jump to the biggest hit, and the
// recorded or a free camera. Pictures and GIFs go to the data directory's "Replays" folder.
//
// Leaving puts back exactly what opening changed (clock, camera, its follow script, the screens' alpha), so
// the results are as they were; any change of game state while open (a new attempt) leaves too.
class ReplayPlayer : public Component {
public:
    static inline Ref<ReplayPlayer> instance;
    static constexpr float speeds[] = {0.25f, 0.5f, 1.f, 2.f};

    Ref<ReplayRecorder> recorder;
    Ref<ReplayView> view;
    /// The replay's controls, shown while it plays.
    Ref<GameObject> controls;
    Ref<ReplayScrubBar> scrubBar;
    Ref<UILabel> timeLabel, playLabel, cameraLabel, toast;
    /// Greyed out while the attempt has no hit to jump to.
    Ref<UIButton> biggestHitButton;
    /// Plays the recorded sounds.
    Ref<AudioSource> audio;
    /// Layer that only the replay view is on.
    int replayLayer = GameLayers::Replay;
    /// Seconds of real time a toast stays.
    float toastSeconds = 4;
    /// Smallest and largest orthographic size of the free camera.
    float minZoom = 2, maxZoom = 80;

    static void reflect(Fields<ReplayPlayer>& f);

    bool isOpen() const { return open_; }
    // From the results (button, key P): false when there is nothing to play or the attempt is not over.
    bool open();
    void close();

    float time() const { return time_; }
    float duration() const;
    float speed() const { return speed_; }
    bool paused() const { return paused_; }
    bool freeCamera() const { return freeCamera_; }
    const std::vector<ReplayMarker>& markers() const;
    ReplayStretch gifStretch() const { return gifStretch_; }

    void togglePlay();
    // One of `speeds`; other values are ignored.
    void setSpeed(float speed);
    // Moves the replay there (kept inside it) without playing the sounds in between.
    void setTime(float seconds);
    void jumpToBiggestHit();
    void toggleCamera();
    // Free camera: `canvasDelta` pixels of drag move the view with the finger; factor > 1 zooms in.
    void pan(Vector2 canvasDelta);
    void zoom(float factor);
    void markGifStart();
    void markGifEnd();
    void savePicture();
    void saveGif();
    // The name of the last file saved ("" before any).
    const std::string& lastSaved() const { return lastSaved_; }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    struct Hidden {
        Ref<UIWidget> widget;
        float alpha;
    };
    void readKeys();
    void advance(float realDelta);
    void playSounds(float from, float to);
    void showFrame();
    void refreshLabels();
    void showToast(const std::string& text);
    void hideScreens();
    void hideWidgets(Transform& t);
    ReplayShotView shotView() const;
    std::string levelName() const;
    Json toJson() const;

    std::shared_ptr<const ReplayRecording> recording_;
    std::optional<ReplayMarkers> markers_;
    Ref<GameController> controller_;
    bool open_ = false;
    float time_ = 0;
    float speed_ = 1;
    bool paused_ = false;
    bool freeCamera_ = false;
    ReplayCameraSample freeView_;
    ReplayStretch gifStretch_;
    std::string lastSaved_;
    float toastUntil_ = 0;

    // What open() changed, for close().
    Ref<Camera> camera_;
    Vector3 cameraPosition_;
    float cameraSize_ = 5;
    int cameraMask_ = -1;
    Ref<IngameCamera> follow_;
    bool followEnabled_ = false;
    float timeScale_ = 1;
    std::vector<Hidden> hidden_;
};

} // namespace sd
