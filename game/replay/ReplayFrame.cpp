/*
 * Works out what a recording shows at a given moment and paints it. ReplayFrame::at finds the step
 * for the time, blends visible sprites toward the next step and computes particles directly from
 * their birth data, so no earlier frame is needed and times may come in any order. draw then
 * merges sprites and particle groups into one back-to-front list. A frame keeps pointers into the
 * recording's looks, so the recording must outlive it.
 */
#include "game/replay/ReplayFrame.h"

#include "engine/render/WorldPainter.h"

#include <algorithm>
#include <cmath>

namespace sd {
namespace {

float lerpAngle(float from, float to, float t) {
    // Turns the short way round: from 350 to 10 the sum is 200, so delta is 20 and halfway gives
    // 360, the same direction as 0. The added 540 keeps fmod's input positive for differences
    // above -540, since fmod keeps the sign of its input.
    float delta = std::fmod(to - from + 540.f, 360.f) - 180.f;
    return from + delta * t;
}

Vector2 lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

// The last entry at or before `step` of a list in ascending steps, or null.
template <typename T> const T* inForce(const std::vector<T>& list, std::uint32_t step) {
    // Finds the first entry after the step; the one before it is in force. With entries at 3 and
    // 7, step 5 gives the entry at 3 and step 2 gives null.
    auto it = std::upper_bound(list.begin(), list.end(), step,
                               [](std::uint32_t s, const T& entry) { return s < entry.step; });
    return it == list.begin() ? nullptr : &*(it - 1);
}

// The sample in force at `step`, or null when the sprite was not on screen then.
const ReplaySpriteSample* sampleAt(const std::vector<ReplaySpriteSample>& samples, std::uint32_t step) {
    const ReplaySpriteSample* found = inForce(samples, step);
    return found && found->visible ? found : nullptr;
}

} // namespace

ReplayCameraSample ReplayFrame::cameraAt(const ReplayRecording& recording, float time) {
    if (recording.stepCount() == 0) return {};
    int step = recording.stepAt(time);
    float t = recording.fractionToNext(step, time);
    ReplayCameraSample camera = recording.camera(step);
    if (t > 0) {
        const ReplayCameraSample& to = recording.camera(step + 1);
        camera.position = lerp(camera.position, to.position, t);
        camera.orthographicSize += (to.orthographicSize - camera.orthographicSize) * t;
    }
    return camera;
}

ReplayFrame ReplayFrame::at(const ReplayRecording& recording, float time) {
    ReplayFrame frame;
    if (recording.stepCount() == 0) return frame;
    int step = recording.stepAt(time);
    float t = recording.fractionToNext(step, time);
    std::uint32_t now = std::uint32_t(step), next = now + 1;
    frame.camera = cameraAt(recording, time);

    for (const ReplaySpriteTrack& track : recording.tracks()) {
        const ReplaySpriteSample* a = sampleAt(track.samples, now);
        const ReplaySpriteStyle* style = a ? inForce(track.styles, now) : nullptr;
        if (!style) continue;
        ReplaySpriteDraw draw{&track.look, a->center, style->size, a->rotation(), style->color.toColor()};
        // Toward the next step, for what changed there while the sprite stays on screen.
        if (const ReplaySpriteSample* b = t > 0 ? sampleAt(track.samples, next) : nullptr) {
            // If b is older than next, it is the same sample as a, so the sprite holds still.
            if (b->step == next) {
                draw.center = lerp(a->center, b->center, t);
                draw.rotation = lerpAngle(draw.rotation, b->rotation(), t);
            }
            // Cannot be null, because the style in force at now still counts at next when no newer
            // one exists.
            const ReplaySpriteStyle* to = inForce(track.styles, next);
            if (to->step == next) {
                draw.size = lerp(style->size, to->size, t);
                draw.color = Color::lerp(style->color.toColor(), to->color.toColor(), t);
            }
        }
        frame.sprites.push_back(draw);
    }

    const std::vector<ReplayParticle>& particles = recording.particles();
    float oldestBirth = time - recording.longestParticleLife();
    // The list must be in order of birth time. With a longest life of 2 and a time of 5, the
    // search starts at births from 3 on, as older particles have expired.
    auto first = std::lower_bound(particles.begin(), particles.end(), oldestBirth,
                                  [](const ReplayParticle& p, float birth) { return p.time < birth; });
    for (auto it = first; it != particles.end() && it->time <= time; ++it) {
        float age = time - it->time;
        // Also skips a lifetime of zero, which would make the division below invalid.
        if (age >= it->lifetime) continue;
        const ReplayParticleLook& look = recording.particleLooks()[it->look];
        float life = age / it->lifetime;
        // Motion under constant gravity in closed form: a velocity of 4 and a gravity of -10 at
        // age 0.5 move it by 2 - 1.25 = 0.75.
        Vector2 center = it->position + it->velocity * age + look.gravity * (0.5f * age * age);
        frame.particles.push_back(
            {&look, center, look.settings.sizeAt(it->size, life), look.settings.colorAt(life)});
    }
    // Brings particles of one look together, as draw paints them run by run; the stable sort keeps
    // birth order inside each run.
    std::stable_sort(
        frame.particles.begin(), frame.particles.end(),
        [](const ReplayParticleDraw& a, const ReplayParticleDraw& b) { return a.look < b.look; });
    return frame;
}

void ReplayFrame::draw(WorldPainter& painter) const {
    struct Item {
        int sortingOrder;
        float z;
        std::uint64_t order;
        std::size_t sprite;        // index into sprites, or npos for a particle group
        std::size_t particleBegin; // the group's first particle
    };
    constexpr std::size_t npos = std::size_t(-1);
    std::vector<Item> items;
    items.reserve(sprites.size() + 8);
    for (std::size_t i = 0; i < sprites.size(); ++i)
        items.push_back({sprites[i].look->sortingOrder, sprites[i].look->z, sprites[i].look->order, i, 0});
    for (std::size_t i = 0; i < particles.size(); ++i)
        if (i == 0 || particles[i].look != particles[i - 1].look) {
            const ReplayParticleLook& look = *particles[i].look;
            items.push_back({look.sortingOrder, look.z, look.order, npos, i});
        }
    // Greater z comes first and so lies behind; order settles ties, which std::sort would
    // otherwise leave in no fixed sequence.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.z != b.z) return a.z > b.z;
        return a.order < b.order;
    });
    for (const Item& item : items) {
        if (item.sprite != npos) {
            const ReplaySpriteDraw& s = sprites[item.sprite];
            painter.draw(s.look->sprite, s.center, s.size, s.rotation, s.color, s.look->flipX, s.look->flipY);
            continue;
        }
        const ReplayParticleLook* look = particles[item.particleBegin].look;
        SDL_Texture* texture = painter.texture(look->settings.sprite);
        // Without a texture the whole group is left out, and the other items still draw.
        if (!texture) continue;
        for (std::size_t i = item.particleBegin; i < particles.size() && particles[i].look == look; ++i)
            painter.draw(texture, particles[i].center, {particles[i].size, particles[i].size}, 0,
                         particles[i].color);
    }
}

} // namespace sd
