#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSettings.h"
#include "game/core/GameTypes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sd {

// What stays the same while a sprite is on screen: a change of any of these starts a new track.
struct ReplaySpriteLook {
    std::string sprite;
    int sortingOrder = 0;
    float z = 0;
    bool flipX = false, flipY = false;
    std::uint64_t order = 0; ///< The renderer's tie-break within an order and depth (creation order).

    bool operator==(const ReplaySpriteLook&) const = default;
};

// Where and how a sprite is drawn at one step, as the recorder hands it over.
struct ReplaySpriteState {
    Vector2 center;     ///< World units.
    Vector2 size;       ///< World units, scale included (negative flips).
    Vector2 turn{0, 1}; ///< The rotation as Quaternion::zTurn(); the degrees are made when it is drawn.
    Rgba color;
};

// Where a sprite is from one recorded step on. Kept small: a moving sprite adds one at every step.
struct ReplaySpriteSample {
    std::uint32_t step : 31 = 0;
    // 0 from this step on: destroyed, disabled or out of the camera's layers.
    std::uint32_t visible : 1 = 1;
    Vector2 center;     ///< World units.
    Vector2 turn{0, 1}; ///< As in ReplaySpriteState.

    // Degrees counter-clockwise.
    float rotation() const { return Quaternion::zTurnDegrees(turn); }
};

// Size and colour from one recorded step on; they change far less often than places.
struct ReplaySpriteStyle {
    std::uint32_t step = 0;
    Vector2 size;
    Rgba color;
};

// One sprite over the steps it was on screen, as changes only: a still sprite costs one sample and one style.
struct ReplaySpriteTrack {
    ReplaySpriteLook look;
    std::vector<ReplaySpriteSample> samples; ///< Ascending steps.
    std::vector<ReplaySpriteStyle> styles;   ///< Ascending steps, the first at the first sample's.
};

struct ReplayCameraSample {
    Vector2 position;
    float orthographicSize = 5;
};

// How the particles of one system look through their lives.
struct ReplayParticleLook {
    ParticleSettings settings; ///< Sprite, colours and sizes over life.
    int sortingOrder = 0;
    float z = 0;
    std::uint64_t order = 0;
    Vector2 gravity; ///< World axes.
};

// One particle as it was born; its flight afterwards follows from the look's gravity.
struct ReplayParticle {
    float time = 0; ///< Seconds after the launch.
    std::uint32_t look = 0;
    Vector2 position, velocity; ///< World.
    float lifetime = 1, size = 1;
};

struct ReplaySound {
    float time = 0;
    std::string clip;
    float volume = 1, pitch = 1;
};

struct ReplayScoreEvent {
    float time = 0;
    std::uint32_t step = 0;
    SCORE_TYPE type = SCORE_TYPE::DAMAGE;
    long long amount = 0;
};

// One attempt as recorded at the physics step, from the launch to its end, in memory: the sprites on screen
// (doll parts, vehicle pieces, props, kits, projectiles, hazards, with their colours and marks), the
// particles born, the sounds started, the camera and the score events. Times are seconds of game time after
// the launch.
//
// The size is bounded: a step is recorded only while the memory held plus the most the step could add (a
// sample and a style per sprite on screen, every full list doubling, an allowance for sprites new in the
// step) plus the room finishing takes to sort the samples into their tracks stays within `budget` bytes, and
// particles, sounds and score events only while they fit; otherwise recording stops there and the recording
// is marked truncated (the replay ends at that step).
class ReplayRecording {
public:
    static constexpr std::size_t defaultBudget = std::size_t(64) << 20;

    explicit ReplayRecording(std::size_t budget = defaultBudget);

    // A sprite's open track, kept by the caller from step to step (no lookup per sample).
    using Track = std::uint32_t;
    static constexpr Track noTrack = ~Track(0);

    // Recording side: beginStep; openTrack for each sprite that came on screen or changed its look, a sample
    // or style call for what changed of each other one, a hide call for each that left the screen; endStep.
    // The rest at any time after the first step. A sprite not named in a step stays as it was. beginStep is
    // false (and the step is not recorded) once the budget is spent.
    bool beginStep(float time, ReplayCameraSample camera);
    // A new track from this step on; noTrack outside a step. A sprite whose look changed hides its old track
    // first.
    Track openTrack(const ReplaySpriteLook& look, const ReplaySpriteState& state);
    // Where the sprite of an open track is from this step on; the caller sends only changes. Inline: a
    // moving sprite makes one call per step.
    void sample(Track track, Vector2 center, Vector2 turn) {
        if (!isOpen(track)) return;
        // Written field by field into place: a whole struct made first goes through the stack, and
        // reading it back in one piece waits for the smaller writes.
        LoggedSample& logged = append(sampleLog_);
        logged.track = track;
        logged.visible = 1;
        logged.center = center;
        logged.turn = turn;
    }
    // Its size and colour from this step on; likewise.
    void style(Track track, Vector2 size, Rgba color) {
        if (!isOpen(track)) return;
        LoggedStyle& logged = append(styleLog_);
        logged.track = track;
        logged.style.step = currentStep();
        logged.style.size = size;
        logged.style.color = color;
    }
    // The sprite is no longer drawn from this step on; the track is closed.
    void hide(Track track);
    void endStep() { inStep_ = false; }
    // A particle system's look, for its particles to name.
    std::uint32_t addParticleLook(const ReplayParticleLook& look);
    // Particles born together, in birth order.
    void particles(std::span<const ReplayParticle> born);
    void sound(float time, std::string clip, float volume, float pitch);
    void scoreEvent(float time, SCORE_TYPE type, long long amount);
    // Sorts the samples and styles into their tracks and gives back spare capacity; nothing is recorded
    // afterwards.
    void finish();

    // Reading side.
    int stepCount() const { return int(stepTimes_.size()); }
    float duration() const { return stepTimes_.empty() ? 0.f : stepTimes_.back(); }
    float timeOf(int step) const { return stepTimes_[std::size_t(step)]; }
    // The last step at or before `time` (0 before the first), and how far `time` is toward the next one.
    int stepAt(float time) const;
    float fractionToNext(int step, float time) const;
    const ReplayCameraSample& camera(int step) const { return cameras_[std::size_t(step)]; }
    // The tracks' looks; their samples and styles once the recording is finished.
    const std::vector<ReplaySpriteTrack>& tracks() const { return tracks_; }
    const std::vector<ReplayParticleLook>& particleLooks() const { return particleLooks_; }
    const std::vector<ReplayParticle>& particles() const { return particles_; } ///< By birth time.
    float longestParticleLife() const { return longestLife_; }
    const std::vector<ReplaySound>& sounds() const { return sounds_; }                ///< By time.
    const std::vector<ReplayScoreEvent>& scoreEvents() const { return scoreEvents_; } ///< By time.
    Color background() const { return background_; }
    void setBackground(Color c) { background_ = c; }

    // Memory held, in bytes (capacities, not sizes).
    std::size_t bytes() const;
    // The most finishing holds at once, while it sorts the samples into their tracks and then fits the
    // particles to their number (the budget bounds this).
    std::size_t bytesWhileFinishing() const;
    bool truncated() const { return truncated_; }
    bool finished() const { return finished_; }

private:
    // Lists grow by doubling, done here so the growth is known in advance.
    template <typename T> static void push(std::vector<T>& v, T value) { append(v) = std::move(value); }
    // A new last element, default-made, for the caller to fill in.
    template <typename T> static T& append(std::vector<T>& v) {
        if (v.size() == v.capacity()) [[unlikely]]
            grow(v);
        return v.emplace_back();
    }
    template <typename T> [[gnu::noinline]] static void grow(std::vector<T>& v) {
        v.reserve(std::max<std::size_t>(v.capacity() * 2, 8));
    }
    // The most one more step may add to bytes() (new sprites within an allowance).
    std::size_t nextStepGrowth() const;
    // Whether `growth` more bytes, and the room finishing takes to sort the logs into tracks, stay within the
    // budget; marks the recording truncated when not.
    bool fits(std::size_t growth);
    std::uint32_t currentStep() const { return std::uint32_t(stepTimes_.size() - 1); }
    // An open track (its sprite on screen) recorded by this step.
    bool isOpen(Track track) const { return inStep_ && track < open_.size() && open_[track]; }
    // Moves the logged samples and styles into their tracks.
    void sortIntoTracks();

    std::size_t budget_;
    std::vector<float> stepTimes_;
    std::vector<ReplayCameraSample> cameras_;
    std::vector<ReplaySpriteTrack> tracks_;
    // While recording, samples and styles go to logs in step order, one write after the other (no list per
    // track to find and grow); finishing sorts them into the tracks. Each step's samples start at
    // stepSamples_[step].
    struct LoggedSample {
        std::uint32_t track : 31;
        std::uint32_t visible : 1;
        Vector2 center, turn;
    };
    struct LoggedStyle {
        Track track;
        ReplaySpriteStyle style;
    };
    std::vector<LoggedSample> sampleLog_;
    std::vector<LoggedStyle> styleLog_;
    // The logs' memory of the last finished recording, and its particle list's before it was fitted, for the
    // next one: attempts follow one another, and memory written before costs no page faults and no copying
    // as the lists grow again. Kept only while small next to a budget.
    static inline std::vector<LoggedSample> spareSampleLog_;
    static inline std::vector<LoggedStyle> spareStyleLog_;
    static inline std::vector<ReplayParticle> spareParticles_;
    std::vector<std::uint32_t> stepSamples_;
    std::vector<std::uint8_t> open_; // per track, while recording
    std::size_t openTracks_ = 0;
    std::vector<ReplayParticleLook> particleLooks_;
    std::vector<ReplayParticle> particles_;
    float longestLife_ = 0;
    std::vector<ReplaySound> sounds_;
    std::vector<ReplayScoreEvent> scoreEvents_;
    Color background_ = Color::black();
    std::size_t sampleBytes_ = 0; // capacity of every track's samples and styles
    std::size_t stringBytes_ = 0; // characters held outside the string objects
    bool truncated_ = false;
    bool finished_ = false;
    bool inStep_ = false;
};

} // namespace sd
