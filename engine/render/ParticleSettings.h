#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Fields.h"

#include <string>
#include <vector>

namespace sd {

// A number of particles emitted at once, at a moment of each emission cycle.
struct ParticleBurst {
    float time = 0; ///< Seconds after the cycle starts.
    int count = 10; ///< Particles.

    static void reflect(Fields<ParticleBurst>& f) {
        f.field("time", &ParticleBurst::time, "seconds into the cycle").field("count", &ParticleBurst::count);
    }
};

// The template of a particle effect. Ranges pick a uniform random value per particle.
struct ParticleSettings {
    float duration = 1;      ///< Seconds of one emission cycle.
    bool looping = false;    ///< Starts the cycle again when it ends; otherwise emission stops.
    bool playOnAwake = true; ///< Plays as soon as the object wakes.
    int maxParticles = 100;  ///< Emission pauses while this many are alive.
    float emissionRate = 10; ///< Particles per second of game time.
    std::vector<ParticleBurst> bursts;
    float lifetimeMin = 1, lifetimeMax = 1; ///< Seconds.
    float speedMin = 1, speedMax = 2;       ///< World units per second at birth.
    float direction = 90;  ///< Degrees counter-clockwise from +x in the object's rotation; 90 = up.
    float spread = 30;     ///< Width of the emission cone, degrees; 360 = every direction.
    Vector2 gravity{0, 0}; ///< World units per second squared, in world axes.
    float sizeMin = 0.2f, sizeMax = 0.2f; ///< World units at birth.
    float endSize = 1; ///< Size at death as a multiple of the birth size, reached linearly.
    std::vector<Color> colors{Color::white(), {1, 1, 1, 0}}; ///< Colour over life, keys evenly spaced.
    std::string sprite = "circle";                           ///< Sprite library name.
    bool worldSpace = true; ///< Particles stay where they were born; false = they move with the object.

    // The colour of a particle `lifeFraction` (0 at birth, 1 at death) through its life.
    Color colorAt(float lifeFraction) const;
    // The size of a particle born `birthSize` units large, `lifeFraction` through its life.
    float sizeAt(float birthSize, float lifeFraction) const {
        return birthSize * (1 + (endSize - 1) * lifeFraction);
    }

    static void reflect(Fields<ParticleSettings>& f) {
        f.field("duration", &ParticleSettings::duration, "seconds")
            .field("looping", &ParticleSettings::looping)
            .field("playOnAwake", &ParticleSettings::playOnAwake)
            .field("maxParticles", &ParticleSettings::maxParticles)
            .field("emissionRate", &ParticleSettings::emissionRate, "per second")
            .field("bursts", &ParticleSettings::bursts)
            .field("lifetimeMin", &ParticleSettings::lifetimeMin, "seconds")
            .field("lifetimeMax", &ParticleSettings::lifetimeMax, "seconds")
            .field("speedMin", &ParticleSettings::speedMin, "units per second")
            .field("speedMax", &ParticleSettings::speedMax, "units per second")
            .field("direction", &ParticleSettings::direction, "degrees, 90 = up")
            .field("spread", &ParticleSettings::spread, "degrees")
            .field("gravity", &ParticleSettings::gravity, "units per second squared")
            .field("sizeMin", &ParticleSettings::sizeMin, "world units")
            .field("sizeMax", &ParticleSettings::sizeMax, "world units")
            .field("endSize", &ParticleSettings::endSize, "multiple of the birth size")
            .field("colors", &ParticleSettings::colors, "colour over life")
            .field("sprite", &ParticleSettings::sprite)
            .names(NameKind::Sprite)
            .field("worldSpace", &ParticleSettings::worldSpace);
    }
};

} // namespace sd
