#pragma once

#include "engine/render/ParticleSettings.h"
#include "engine/render/Renderable.h"
#include "engine/scene/Event.h"

#include <span>
#include <vector>

namespace sd {

// CPU particles, simulated in update with game time, so slow motion slows them and pause freezes them.
class ParticleSystem : public Renderable {
public:
    struct Particle {
        Vector2 position; ///< World, or relative to the object when not worldSpace.
        Vector2 velocity; ///< Units per second, in the same space.
        float age = 0, lifetime = 1, size = 1;
    };

    ParticleSettings settings;

    // Raised for the particles born together in any system, as they were emitted (for recorders).
    static inline Event<const ParticleSystem&, std::span<const Particle>> emitted;

    // Starts emitting from the beginning of a cycle; nothing when already playing.
    void play();
    // Stops emitting; live particles run out their lives.
    void stop();
    // Removes every live particle.
    void clear();
    bool isPlaying() const { return playing_; }
    // Emitting or still showing particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void awake() override;
    void update() override;
    void draw(WorldPainter& painter) override;

    static void reflect(Fields<ParticleSystem>& f) {
        f.inherit<Renderable>().field("settings", &ParticleSystem::settings);
    }

private:
    void advance(float dt);
    void emitDuring(float dt);
    void emit(int count);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emissionDebt_ = 0; // fractional particles carried to the next update
};

} // namespace sd
