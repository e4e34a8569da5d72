#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/PointerMap.h"
#include "game/core/GameTypes.h"
#include "game/replay/ReplayRecording.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sd {

class Camera;
class GameController;
class GameObject;
class ParticleSystem;
class SpriteRenderer;

// Records every attempt of its scene, from the launch to its end, at the physics step (right after each
// step, so contacts and their marks are in): the sprites the main camera draws, the particles born, the
// sounds started, the camera and the score events. A pause keeps the recording open; the attempt's end, a
// reset or leaving the scene closes it, and it becomes the last recording (kept across scenes, so a script
// can export it after going back to the menu).
class ReplayRecorder : public Component {
public:
    /// Memory bound of one recording, megabytes.
    float budgetMegabytes = 64;
    /// Opens and closes recordings with the attempts; off, only begin and end do (benchmarks).
    bool followAttempts = true;

    static void reflect(Fields<ReplayRecorder>& f);

    // The attempt being recorded, or null between attempts.
    const ReplayRecording* current() const { return recording_.get(); }
    // The last closed recording of any scene; null before the first.
    static std::shared_ptr<const ReplayRecording> last() { return last_; }
    static void setLast(std::shared_ptr<const ReplayRecording> recording) { last_ = std::move(recording); }

    // Recording by hand (tests and benchmarks): begin opens a new recording, end closes it.
    void begin();
    void end();
    // One step's sample of the scene; the routine calls it after every physics step while recording.
    void sampleStep();

    void start() override;
    void onDestroy() override;

private:
    Routine recordSteps();
    void onStateChange(GAMESTATE state);
    float now() const;
    void unsubscribe();

    static inline std::shared_ptr<const ReplayRecording> last_;

    // A sprite of the scene with what was last recorded of it, so a sprite that did not change since (most
    // of a level) costs a few comparisons instead of a sample.
    struct WatchedSprite {
        Ref<SpriteRenderer> sprite; ///< Looked at only when something was destroyed.
        // The sprite and its object, read directly while nothing is destroyed (fewer memory waits per sprite
        // and step); the object's layer and placement without going through the sprite.
        const SpriteRenderer* renderer = nullptr;
        const GameObject* object = nullptr;
        std::uint64_t id = 0;
        ReplayRecording::Track track = ReplayRecording::noTrack; ///< Open while on screen in the recording.
        bool off = false; ///< The renderer was off when last looked at.
        std::uint64_t transformStamp = 0;
        std::uint64_t lookStamp = 0; ///< The renderer's lookStamp() when its look below was read.
        // The track's look.
        std::string name;
        int sortingOrder = 0;
        float z = 0;
        bool flipX = false, flipY = false;
        // The last sample and style, and their sources: the recorder sends only what changed.
        Color color;
        Vector2 center, turn;
        Vector2 worldSize;
        Rgba rgba;

        // On screen with the same sprite, order and flips.
        bool sameSprite(const SpriteRenderer& s) const;
    };
    // Watches the scene's sprites, active or not: all of them the first time, then those created since.
    void gatherSprites();
    // A destroyed sprite leaves the screen and the list.
    void dropDestroyedSprites();
    void recordSprite(WatchedSprite& watched, const Camera& camera);

    Ref<GameController> controller_;
    Ref<Camera> camera_;
    std::vector<WatchedSprite> sprites_;
    std::uint64_t spritesGatheredAt_ = 0;
    std::uint64_t destroyedAtLastLook_ = 0;
    std::uint64_t comingsOnAtLastStep_ = 0; ///< SpriteRenderer::comingsOn() when the last step was sampled.
    bool spritesGathered_ = false;
    std::shared_ptr<ReplayRecording> recording_;
    float launchTime_ = 0;
    // The look of each particle system that emitted, by its address; the id tells a new system at the
    // address of a destroyed one.
    struct EmitterLook {
        std::uint64_t id = 0;
        std::uint32_t look = 0;
    };
    PointerMap<ParticleSystem, EmitterLook> emitterLooks_;
    std::vector<ReplayParticle> born_; ///< Particles born together, as recorded (kept for its memory).
};

} // namespace sd
