/*
 * Each update with game time ages and moves the live particles, drops the expired ones and then,
 * while playing, emits new ones, so a particle is first moved in the update after its birth.
 * Emission works from the place in the cycle and a carried fraction, both reset by play(). Drawing
 * reads the settings afresh, so a changed size or colour curve also shows on particles already
 * alive.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/platform/Random.h"
#include "engine/render/WorldPainter.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace sd {

SD_COMPONENT(ParticleSystem);

void ParticleSystem::awake() {
    if (settings.playOnAwake) play();
}

void ParticleSystem::play() {
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    emissionDebt_ = 0;
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::update() {
    float dt = Time::deltaTime();
    if (dt <= 0) return;
    advance(dt);
    if (playing_) emitDuring(dt);
}

void ParticleSystem::advance(float dt) {
    Vector2 gravity = settings.gravity;
    // Particles kept in object space are turned with the object when drawn, so world gravity is
    // turned the opposite way here to keep pointing the same way on screen.
    if (!settings.worldSpace) gravity = (transform().rotation().inverse() * Vector3(gravity)).xy();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::emitDuring(float dt) {
    // The minimum length guarantees that each pass of the loop uses up time.
    float duration = std::max(settings.duration, 0.01f);
    float remaining = dt;
    // Walks the frame in pieces that end at cycle boundaries, so bursts fire once per cycle.
    while (playing_ && remaining > 0) {
        float from = cycleTime_, to = std::min(cycleTime_ + remaining, duration);
        // Only a piece cut at the cycle's end leaves time over (no float residue can loop forever).
        remaining = to >= duration ? remaining - (duration - from) : 0;
        // At 10 per second and 0.016 s updates the debt grows by 0.16; the seventh update reaches
        // 1.12, emits one and carries 0.12.
        emissionDebt_ += std::max(settings.emissionRate, 0.f) * (to - from);
        int due = int(emissionDebt_);
        emissionDebt_ -= float(due);
        for (const ParticleBurst& burst : settings.bursts)
            if (burst.time >= from && (burst.time < to || (to >= duration && burst.time <= duration)))
                due += std::max(burst.count, 0);
        emit(due);
        cycleTime_ = to;
        if (cycleTime_ >= duration) {
            cycleTime_ = 0;
            if (!settings.looping) playing_ = false;
        }
    }
}

void ParticleSystem::emit(int count) {
    // What exceeds the limit is dropped, not postponed: its debt has already been subtracted.
    count = std::min(count, std::max(settings.maxParticles, 0) - int(particles_.size()));
    if (count <= 0) return;
    const Transform& t = transform();
    // In object space the rotation is applied at drawing, so adding it here would count it twice.
    float baseAngle = settings.direction + (settings.worldSpace ? t.eulerAngles().z : 0.f);
    Vector2 origin = settings.worldSpace ? t.position().xy() : Vector2{};
    for (int i = 0; i < count; ++i) {
        Particle p;
        float angle = (baseAngle + Random::range(-settings.spread / 2, settings.spread / 2)) * Mathf::Deg2Rad;
        float speed = Random::range(settings.speedMin, settings.speedMax);
        p.position = origin;
        p.velocity = Vector2{std::cos(angle), std::sin(angle)} * speed;
        // A lifetime above zero keeps the age / lifetime division in draw() finite.
        p.lifetime = std::max(Random::range(settings.lifetimeMin, settings.lifetimeMax), 0.001f);
        p.size = Random::range(settings.sizeMin, settings.sizeMax);
        particles_.push_back(p);
    }
    // The span points into particles_, so a handler that keeps the particles must copy them.
    emitted(*this, std::span<const Particle>(particles_).last(std::size_t(count)));
}

Color ParticleSettings::colorAt(float lifeFraction) const {
    const std::vector<Color>& keys = colors;
    if (keys.empty()) return Color::white();
    if (keys.size() == 1) return keys[0];
    float position = Mathf::clamp01(lifeFraction) * float(keys.size() - 1);
    // With three keys, 0.75 gives position 1.5: halfway from key 1 to key 2. At 1 the index stays
    // at 1 and the blend is full, so keys[index + 1] never runs past the end.
    std::size_t index = std::min(std::size_t(position), keys.size() - 2);
    return Color::lerp(keys[index], keys[index + 1], position - float(index));
}

void ParticleSystem::draw(WorldPainter& painter) {
    if (particles_.empty()) return;
    SDL_Texture* texture = painter.texture(settings.sprite);
    if (!texture) return;
    const Transform& t = transform();
    for (const Particle& p : particles_) {
        float life = p.age / p.lifetime;
        float size = settings.sizeAt(p.size, life);
        Vector2 where = settings.worldSpace ? p.position : t.transformPoint(p.position).xy();
        painter.draw(texture, where, {size, size}, 0, settings.colorAt(life));
    }
}

} // namespace sd
