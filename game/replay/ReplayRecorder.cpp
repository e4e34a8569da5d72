/*
 * Samples the scene into a recording after each fixed step, from begin() until end(). Sprites are
 * polled by sampleStep(), while particles, sounds and scores arrive through callbacks that write
 * to the same recording_. That pointer doubles as the "recording now" flag, so the callbacks must
 * be attached only while it is set. The list of watched sprites outlives a single recording, and
 * change counters and stamps let a step skip sprites that did not change.
 */
#include "game/replay/ReplayRecorder.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectsCreated.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/GameController.h"

#include <algorithm>
#include <span>

namespace sd {

SD_COMPONENT(ReplayRecorder);

void ReplayRecorder::reflect(Fields<ReplayRecorder>& f) {
    f.field("budgetMegabytes", &ReplayRecorder::budgetMegabytes, "memory bound of one recording, megabytes")
        .field("followAttempts", &ReplayRecorder::followAttempts, "record each attempt by itself");
}

void ReplayRecorder::start() {
    controller_ = GameController::instance;
    if (controller_) controller_->OnStateChange.add(this, [this](GAMESTATE s) { onStateChange(s); });
    // The routine runs on between attempts and does nothing while there is no recording.
    startRoutine(recordSteps());
}

void ReplayRecorder::onDestroy() {
    end();
    if (controller_) controller_->OnStateChange.remove(this);
}

void ReplayRecorder::onStateChange(GAMESTATE state) {
    if (!followAttempts) return;
    bool attemptGoesOn = state == GAMESTATE::SIMULATING || state == GAMESTATE::PAUSE;
    // Coming back from a pause is also a change to SIMULATING; the test for a running recording
    // keeps that from starting a new one.
    if (state == GAMESTATE::SIMULATING && !recording_) begin();
    if (!attemptGoesOn) end();
}

float ReplayRecorder::now() const {
    // Events can come from inside a fixed step or from a normal frame, so the clock that fits the
    // moment is read. Both count from the launch.
    return (Time::inFixedStep() ? Time::fixedTime() : Time::time()) - launchTime_;
}

void ReplayRecorder::begin() {
    end();
    // Limits the budget to between 1 MB and 1 GB; 64 gives 67,108,864 bytes.
    float megabytes = std::clamp(budgetMegabytes, 1.f, 1024.f);
    recording_ = std::make_shared<ReplayRecording>(std::size_t(double(megabytes) * 1024 * 1024));
    // Track numbers belong to the previous recording and mean nothing in the new one. Clearing off
    // makes the first step read every watched sprite, even if none came on since.
    for (WatchedSprite& watched : sprites_) {
        watched.track = ReplayRecording::noTrack;
        watched.off = false;
    }
    launchTime_ = Time::time();
    emitterLooks_.clear();
    camera_ = Camera::main();
    if (camera_) recording_->setBackground(camera_->backgroundColor);

    Scene* scene = &gameObject().scene();
    ParticleSystem::emitted.add(this, [this, scene](const ParticleSystem& system,
                                                    std::span<const ParticleSystem::Particle> born) {
        // The event is shared by all particle systems, so those of other scenes are filtered out
        // here.
        if (&system.gameObject().scene() != scene) return;
        const Transform& t = system.transform();
        auto [emitter, unseen] = emitterLooks_.tryEmplace(&system);
        // The map is keyed by address, which a new system can reuse after an old one is destroyed.
        // The differing id reveals that, and the new system gets its own look.
        if (unseen || emitter.id != system.instanceId()) {
            emitter.id = system.instanceId();
            emitter.look = recording_->addParticleLook({system.settings, system.sortingOrder(),
                                                        t.position().z, emitter.id, system.settings.gravity});
        }
        // The system's placement once for all of them.
        const bool worldSpace = system.settings.worldSpace;
        const Transform::World& place = t.world();
        const float time = now();
        born_.clear();
        for (const ParticleSystem::Particle& p : born) {
            ReplayParticle& recorded = born_.emplace_back();
            recorded.time = time;
            recorded.look = emitter.look;
            // Particles simulated in local space are converted here, so every recorded position is
            // in world space. The velocity is turned as a direction, without the system's position
            // added.
            recorded.position = worldSpace ? p.position : place.point(Vector3(p.position)).xy();
            recorded.velocity = worldSpace ? p.velocity : place.direction(Vector3(p.velocity)).xy();
            recorded.lifetime = p.lifetime;
            recorded.size = p.size;
        }
        recording_->particles(born_);
    });
    AudioSource::started.add(this, [this](std::string_view clip, float volume, float pitch) {
        recording_->sound(now(), std::string(clip), volume, pitch);
    });
    if (controller_)
        controller_->score.OnScoreAdded.add(
            this, [this](long long amount, SCORE_TYPE type) { recording_->scoreEvent(now(), type, amount); });
}

void ReplayRecorder::unsubscribe() {
    ParticleSystem::emitted.remove(this);
    AudioSource::started.remove(this);
    if (controller_) controller_->score.OnScoreAdded.remove(this);
}

// Does nothing without a recording, so begin() and onDestroy() can call it freely. Unsubscribing
// comes first because the callbacks use recording_ unchecked, and it is about to be moved away.
void ReplayRecorder::end() {
    if (!recording_) return;
    unsubscribe();
    recording_->finish();
    last_ = std::move(recording_);
    recording_.reset();
}

Routine ReplayRecorder::recordSteps() {
    for (;;) {
        co_await waitFixedStep();
        if (recording_) sampleStep();
    }
}

bool ReplayRecorder::WatchedSprite::sameSprite(const SpriteRenderer& s) const {
    // A watched sprite without a track never matches, which forces a new one to be opened. The
    // name, a longer comparison, comes last.
    return track != ReplayRecording::noTrack && s.sortingOrder() == sortingOrder && s.flipX() == flipX &&
           s.flipY() == flipY && s.sprite() == name;
}

void ReplayRecorder::gatherSprites() {
    Scene& scene = gameObject().scene();
    std::uint64_t created = objectsCreated();
    auto watch = [this](SpriteRenderer& sprite) {
        WatchedSprite& watched = sprites_.emplace_back();
        watched.sprite = Ref<SpriteRenderer>(sprite);
        watched.renderer = &sprite;
        watched.object = &sprite.gameObject();
        watched.id = sprite.instanceId();
    };
    // The first look walks the whole scene and takes inactive objects too, since they may come on
    // later.
    if (!spritesGathered_) {
        for (GameObject* root : scene.rootObjects())
            for (SpriteRenderer* sprite : root->getComponentsInChildren<SpriteRenderer>(true))
                watch(*sprite);
        spritesGathered_ = true;
    } else {
        // Ids rise with every creation: only what came after the last look can be new.
        for (std::uint64_t id = spritesGatheredAt_ + 1; id <= created; ++id)
            if (auto* sprite = dynamic_cast<SpriteRenderer*>(Object::findById(id));
                sprite && &sprite->gameObject().scene() == &scene)
                watch(*sprite);
    }
    // The next look begins one id higher: with 104 stored here and 107 created by then, it checks
    // 105 to 107.
    spritesGatheredAt_ = created;
}

// Must run before the sprites are read, because recordSprite() follows the raw renderer and object
// pointers, which dangle once the sprite is destroyed.
void ReplayRecorder::dropDestroyedSprites() {
    // Most steps destroy no sprite renderer (other objects come and go more often): then every watched
    // sprite is alive, without a look at each.
    const std::uint64_t destroyed = SpriteRenderer::destroyed();
    if (destroyed == destroyedAtLastLook_) return;
    destroyedAtLastLook_ = destroyed;
    std::erase_if(sprites_, [this](const WatchedSprite& watched) {
        if (watched.sprite) return false;
        recording_->hide(watched.track);
        return true;
    });
}

void ReplayRecorder::recordSprite(WatchedSprite& watched, const Camera& camera) {
    const SpriteRenderer& sprite = *watched.renderer;
    const GameObject& object = *watched.object;
    // Being off covers the sprite's active state alone. One hidden just by its layer is not
    // marked, so it is looked at again in each step and returns when the camera draws that layer.
    watched.off = !sprite.isActiveAndEnabled();
    if (watched.off || !camera.draws(object.layer())) {
        recording_->hide(watched.track);
        watched.track = ReplayRecording::noTrack;
        return;
    }
    // For a still sprite the stamps are all that is read: its look's, and its transforms' up the chain.
    const Transform& transform = object.transform();
    const bool sameLook =
        watched.track != ReplayRecording::noTrack && sprite.lookStamp() == watched.lookStamp;
    // Nothing changed since the last sample, so nothing is written and the track simply goes on.
    if (sameLook && transform.changeStamp() == watched.transformStamp) return;
    const bool sameSprite = sameLook || watched.sameSprite(sprite);
    const Transform::World& world = transform.world();
    const Vector3 position = world.position;
    const Vector2 center = position.xy();
    const Vector2 turn = world.rotation.zTurn();
    const Vector2 size = sprite.size();
    const Vector2 worldSize{size.x * world.scale.x, size.y * world.scale.y};
    const Color color = sprite.color();
    // Colours change far less often than places; the byte form is made once per colour.
    Rgba rgba = watched.rgba;
    if (watched.track == ReplayRecording::noTrack || color != watched.color) rgba = Rgba::from(color);
    // Depth is part of a track's fixed look, so a change of z starts a new track even for the same
    // sprite. Movement and style are written apart: a sprite that just moves adds no style entry.
    if (sameSprite && position.z == watched.z) {
        if (center != watched.center || turn != watched.turn) recording_->sample(watched.track, center, turn);
        if (worldSize != watched.worldSize || rgba != watched.rgba)
            recording_->style(watched.track, worldSize, rgba);
    } else {
        // A new sprite, order, depth or flip: the old look ends here and a new track goes on.
        recording_->hide(watched.track);
        watched.track = recording_->openTrack(
            {sprite.sprite(), sprite.sortingOrder(), position.z, sprite.flipX(), sprite.flipY(), watched.id},
            {center, worldSize, turn, rgba});
        watched.name = sprite.sprite();
        watched.sortingOrder = sprite.sortingOrder();
        watched.z = position.z;
        watched.flipX = sprite.flipX();
        watched.flipY = sprite.flipY();
    }
    watched.center = center;
    watched.turn = turn;
    watched.worldSize = worldSize;
    watched.color = color;
    watched.rgba = rgba;
    // Taken from the same world placement that was just recorded, to be compared with
    // changeStamp() in the next step.
    watched.transformStamp = world.chainStamp;
    watched.lookStamp = sprite.lookStamp();
}

void ReplayRecorder::sampleStep() {
    if (!camera_) camera_ = Camera::main();
    Camera* camera = camera_.get();
    if (!recording_ || !camera) return;
    Vector3 eye = camera->transform().position();
    // When beginStep() refuses, nothing may be written and endStep() is not called. The counter of
    // sprites coming on stays as it was, so the next accepted step still notices them.
    if (!recording_->beginStep(now(), {eye.xy(), camera->orthographicSize})) return;
    // Sprites that were off, and sprites created since the last look, are not read until some sprite renderer
    // comes on: until then they are all off.
    const std::uint64_t comingsOn = SpriteRenderer::comingsOn();
    // The very first step can't take the shortcut, as no sprite has been gathered yet.
    const bool noneCameOn = spritesGathered_ && comingsOn == comingsOnAtLastStep_;
    if (!noneCameOn) gatherSprites();
    dropDestroyedSprites();
    for (WatchedSprite& watched : sprites_)
        if (!(noneCameOn && watched.off)) recordSprite(watched, *camera);
    // Stores the value read before the sprites were visited, not a fresh one, so a later rise is
    // still seen by the next step.
    comingsOnAtLastStep_ = comingsOn;
    recording_->endStep();
}

} // namespace sd
