/*
 * Checks that a recording plays back what the game showed. The main tests run a live scene with
 * the recorder and, beside it, an independent witness that notes the same sprites or particles;
 * afterwards both are compared step by step or in order of emission. The tests further down drive
 * a recording by hand to check its memory budget, its handling of closed tracks and the reuse of
 * memory. By hand the order is begin a step, open or sample tracks, end the step, and finish at
 * the end.
 */
#include "game/replay/ReplayRecording.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "game/StandInController.h"
#include "game/ragdoll/Ground.h"
#include "game/replay/ReplayFrame.h"
#include "game/replay/ReplayRecorder.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

using namespace sd;

namespace {

// Holds plain copies of the values, because a sprite may have changed or been destroyed by the
// time the recording is compared with it.
struct LiveReplaySprite {
    Vector2 center, size;
    float rotation;
    Rgba color;
    std::string sprite;
    int sortingOrder;
    bool flipX, flipY;
};

// Writes down every sprite the camera draws right after each physics step, as the game left it; started
// after the recorder, so it sees each step just after the recorder did.
class LiveReplaySprites : public Component {
public:
    Ref<ReplayRecorder> recorder;
    // One entry for each recorded step, keyed by the renderer's instance id. The recording keeps
    // the same id in a look's order, which is how the two are matched.
    std::vector<std::map<std::uint64_t, LiveReplaySprite>> steps;

    void start() override { startRoutine(capture()); }

private:
    Routine capture() {
        for (;;) {
            co_await waitFixedStep();
            // Steps outside a recording are skipped, so entry k here always stands for step k of
            // the recording.
            if (!recorder || !recorder->current()) continue;
            std::map<std::uint64_t, LiveReplaySprite>& step = steps.emplace_back();
            for (SpriteRenderer* s : gameObject().scene().findObjectsOfType<SpriteRenderer>()) {
                Vector3 scale = s->transform().lossyScale();
                // The size is multiplied by the world scale, since the recording holds what is
                // seen in the world and not the sprite's own size.
                step[s->instanceId()] = {s->transform().position().xy(),
                                         {s->size().x * scale.x, s->size().y * scale.y},
                                         s->transform().eulerAngles().z,
                                         Rgba::from(s->color()),
                                         s->sprite(),
                                         s->sortingOrder(),
                                         s->flipX(),
                                         s->flipY()};
            }
        }
    }
};

// A doll dropped onto a ground under the main camera, with a crate that goes away half-way and a sign that is
// switched off and on again, recorded; sprites appear while it records.
class ReplayRecordingTest : public ::testing::Test {
protected:
    Engine engine;
    ReplayRecorder* recorder = nullptr;
    LiveReplaySprites* live = nullptr;

    void SetUp() override {
        Time::setFixedDeltaTime(1.f / 60);
        test::standInController(GAMESTATE::SIMULATING);
        GameObject& camera = GameObject::create("Main Camera");
        camera.setTag("MainCamera");
        camera.transform().setPosition({0, 2, -10});
        camera.addComponent<Camera>().orthographicSize = 8;
        // Made before the witness so that its routine starts first. In the other order the witness
        // would run ahead of the recorder and could be one step off.
        recorder = &GameObject::create("Replay").addComponent<ReplayRecorder>();
        live = &GameObject::create("Live").addComponent<LiveReplaySprites>();
        live->recorder = recorder;

        GameObject& ground = GameObject::create("Ground");
        ground.transform().setPosition({0, -2, 0});
        ground.addComponent<BoxCollider>().setSize({40, 1, 1});
        ground.addComponent<Ground>();
        SpriteRenderer& groundSprite = ground.addComponent<SpriteRenderer>();
        groundSprite.setSize({40, 1});
        // The local object has the same name as the member, so the member needs the explicit this.
        this->ground = &groundSprite;
        crate = &GameObject::create("Crate");
        crate->transform().setPosition({3, 0, 0});
        crate->addComponent<SpriteRenderer>().setColor(Color::hex(0xFF8800));
        sign = &GameObject::create("Sign");
        sign->transform().setPosition({-3, 1, 0});
        sign->addComponent<SpriteRenderer>();
        ASSERT_NE(instantiate("Doll/Doll0"), nullptr);
        // Starts both routines and sets up the doll before any test begins to record.
        engine.frame(1.f / 60);
    }

    SpriteRenderer* ground = nullptr;
    GameObject* crate = nullptr;
    GameObject* sign = nullptr; ///< Hidden for a while without moving.
    GameObject* lamp = nullptr; ///< Created off while recording, switched on later.
};

} // namespace

TEST_F(ReplayRecordingTest, PlaybackShowsEveryRecordedSpriteWhereItWasAtItsStep) {
    recorder->begin();
    for (int frame = 0; frame < 90; ++frame) {
        // Slow motion in the middle: fewer steps per frame, uneven step times.
        Time::setTimeScale(frame >= 30 && frame < 50 ? 0.5f : 1.f);
        // Still sprites change their look: a hit colour, and every other part of the sign's.
        if (frame == 20) ground->setColor(Color::hex(0xCC2222));
        // These changes are two frames apart on purpose. At half speed a frame advances 1/120
        // second, so a step of 1/60 comes every second frame and each change gets a step of its
        // own; a part of the look that goes unnoticed cannot hide behind another.
        SpriteRenderer& signSprite = *sign->getComponent<SpriteRenderer>();
        if (frame == 40) signSprite.setSprite("circle");
        if (frame == 42) signSprite.setSortingOrder(2);
        if (frame == 44) signSprite.setFlipX(true);
        if (frame == 46) signSprite.setFlipY(true);
        if (frame == 48) signSprite.setSize({2, 0.5f});
        // Destroyed during slow motion, when some frames have no physics step at all.
        if (frame == 45) GameObject::destroy(*crate);
        // Switches the sign off at frame 55 and on again at 70, as the argument is true only at
        // 70. It does not move in between, so movement cannot be what brings it back.
        if (frame == 55 || frame == 70) sign->setActive(frame == 70);
        // Sprites that appear while recording: one at once, one created off and switched on later.
        if (frame == 25)
            GameObject::create("Flag").addComponent<SpriteRenderer>().setColor(Color::hex(0x22CC22));
        if (frame == 35) {
            lamp = &GameObject::create("Lamp");
            // Switched off before it gets its sprite, so the lamp is never visible until frame 60.
            // The recorder has to notice it then and not at its creation.
            lamp->setActive(false);
            lamp->addComponent<SpriteRenderer>();
        }
        if (frame == 60) lamp->setActive(true);
        engine.frame(1.f / 60);
    }
    recorder->end();
    std::shared_ptr<const ReplayRecording> recording = ReplayRecorder::last();
    ASSERT_TRUE(recording);
    // The comparison below uses one index for both lists, so their lengths must agree first.
    ASSERT_EQ(recording->stepCount(), int(live->steps.size()));
    // 70 frames at full speed and 20 at half speed give about 70 + 10 = 80 steps. The check keeps
    // the test from passing on a recording that is nearly empty.
    ASSERT_GT(recording->stepCount(), 70);

    bool crateSeen = false, crateGone = false;
    for (int k = 0; k < recording->stepCount(); ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        // Asked for at the exact time of a step, the frame needs no blending between steps, so the
        // values can be compared almost bit for bit.
        ReplayFrame frame = ReplayFrame::at(*recording, recording->timeOf(k));
        const std::map<std::uint64_t, LiveReplaySprite>& expected = live->steps[std::size_t(k)];
        // Equal counts together with the lookup of each id below catch both a sprite that is lost
        // and one that stays too long.
        ASSERT_EQ(frame.sprites.size(), expected.size());
        for (const ReplaySpriteDraw& d : frame.sprites) {
            auto it = expected.find(d.look->order);
            ASSERT_NE(it, expected.end());
            EXPECT_FLOAT_EQ(d.center.x, it->second.center.x);
            EXPECT_FLOAT_EQ(d.center.y, it->second.center.y);
            EXPECT_FLOAT_EQ(d.size.x, it->second.size.x);
            EXPECT_FLOAT_EQ(d.size.y, it->second.size.y);
            EXPECT_FLOAT_EQ(d.rotation, it->second.rotation);
            EXPECT_EQ(Rgba::from(d.color), it->second.color);
            EXPECT_EQ(d.look->sprite, it->second.sprite);
            EXPECT_EQ(d.look->sortingOrder, it->second.sortingOrder);
            EXPECT_EQ(d.look->flipX, it->second.flipX);
            EXPECT_EQ(d.look->flipY, it->second.flipY);
        }
        bool hasCrate =
            std::any_of(frame.sprites.begin(), frame.sprites.end(), [](const ReplaySpriteDraw& d) {
                // The crate is recognised by its orange, a colour that the test gives to nothing
                // else.
                return Rgba::from(d.color) == Rgba::from(Color::hex(0xFF8800));
            });
        crateSeen |= hasCrate;
        // Counts as gone only after it has been seen, so a crate that was never recorded does not
        // pass.
        crateGone |= crateSeen && !hasCrate;
        // The last step has no later one to blend with.
        if (k + 1 == recording->stepCount()) break;
        // Half-way to the next step, a sprite on screen at both is half-way between them.
        float middle = (recording->timeOf(k) + recording->timeOf(k + 1)) / 2;
        for (const ReplaySpriteDraw& d : ReplayFrame::at(*recording, middle).sprites) {
            const auto& next = live->steps[std::size_t(k + 1)];
            auto a = expected.find(d.look->order), b = next.find(d.look->order);
            // A sprite that appears or goes between the two steps has no middle to compare, so it
            // is left out.
            if (a == expected.end() || b == next.end()) continue;
            // Blending adds rounding of its own, hence a wider tolerance than at the steps
            // themselves.
            EXPECT_NEAR(d.center.x, (a->second.center.x + b->second.center.x) / 2, 1e-4f);
            EXPECT_NEAR(d.center.y, (a->second.center.y + b->second.center.y) / 2, 1e-4f);
        }
    }
    EXPECT_TRUE(crateSeen && crateGone) << "the crate shows until it is destroyed, then no more";
    // The crate has gone, but the flag and the lamp have come and the sign is back, so the last
    // step holds more sprites than the first.
    EXPECT_GT(live->steps.back().size(), live->steps.front().size()) << "sprites appeared while recording";
    // Still sprites cost one sample: the recording is far smaller than a full copy per step.
    std::size_t spritesPerStep = live->steps.front().size();
    EXPECT_LT(recording->bytes(), spritesPerStep * recording->stepCount() * sizeof(ReplaySpriteSample));
}

TEST_F(ReplayRecordingTest, ParticlesKeepTheLookOfTheSystemThatEmittedThemAndTheirWorldPlace) {
    auto makeSystem = [](const char* name, const char* sprite, Vector3 at,
                         bool worldSpace) -> ParticleSystem& {
        GameObject& object = GameObject::create(name);
        object.transform().setPosition(at);
        // Turned by a quarter, so a particle in local space needs the object's rotation as well as
        // its position to land in the right place. Adding only the position would fail.
        object.transform().setEulerAngles({0, 0, 90});
        ParticleSystem& system = object.addComponent<ParticleSystem>();
        system.settings.looping = true;
        // At 60 frames a second this is less than one particle a frame, so the births of the
        // systems are spread out and mixed in the recording.
        system.settings.emissionRate = 25;
        system.settings.sprite = sprite;
        system.settings.worldSpace = worldSpace;
        return system;
    };
    // Two systems taking turns from the start, one local to its object; a third comes later, and one goes.
    ParticleSystem* sparks = &makeSystem("Sparks", "spark", {2, 0, 0}, true);
    // The smoke is the local one and has a sorting order of its own, so a mix-up of looks between
    // systems shows in two ways.
    makeSystem("Smoke", "smoke", {-1, 4, 0}, false).setSortingOrder(3);
    struct Emission {
        std::uint64_t system;
        std::string sprite;
        std::vector<Vector2> places; ///< World.
    };
    std::vector<Emission> emitted;
    // Listens to the same event for every system and writes down the births as they happen. The
    // handler refers to local variables, so it has to be removed before the test returns.
    ParticleSystem::emitted.add(
        this, [&](const ParticleSystem& system, std::span<const ParticleSystem::Particle> born) {
            // Particles born before the first recorded step are left out, since they have no step
            // to belong to.
            if (!recorder->current() || recorder->current()->stepCount() == 0) return;
            Emission& e = emitted.emplace_back(Emission{system.instanceId(), system.settings.sprite, {}});
            for (const ParticleSystem::Particle& p : born)
                e.places.push_back(system.settings.worldSpace
                                       ? p.position
                                       : system.transform().transformPoint(Vector3(p.position)).xy());
        });
    recorder->begin();
    for (int frame = 0; frame < 60; ++frame) {
        if (frame == 20) makeSystem("Puff", "puff", {0, 1, 0}, true);
        // The system goes while the recording runs, so its look must have been copied: nothing
        // could read it from the object afterwards.
        if (frame == 30) GameObject::destroy(sparks->gameObject());
        engine.frame(1.f / 60);
    }
    recorder->end();
    ParticleSystem::emitted.remove(this);

    const ReplayRecording& recording = *ReplayRecorder::last();
    std::set<std::string> sprites;
    // Walks through the recorded particles once, across all emissions, so the order is checked
    // along with the content.
    std::size_t next = 0;
    for (const Emission& e : emitted) {
        sprites.insert(e.sprite);
        for (Vector2 place : e.places) {
            // Stops the test before it reads past the end if the recording holds fewer particles
            // than were emitted.
            ASSERT_LT(next, recording.particles().size());
            const ReplayParticle& p = recording.particles()[next++];
            const ReplayParticleLook& look = recording.particleLooks().at(p.look);
            EXPECT_EQ(look.order, e.system);
            EXPECT_EQ(look.settings.sprite, e.sprite);
            // Only the smoke was given a sorting order; the others keep 0.
            EXPECT_EQ(look.sortingOrder, e.sprite == "smoke" ? 3 : 0);
            EXPECT_FLOAT_EQ(p.position.x, place.x);
            EXPECT_FLOAT_EQ(p.position.y, place.y);
        }
    }
    EXPECT_EQ(next, recording.particles().size()) << "every particle recorded once, in emission order";
    EXPECT_EQ(sprites, (std::set<std::string>{"spark", "smoke", "puff"}));
    // Many births share one look: a new one is stored for a new system and not for each emission.
    EXPECT_EQ(recording.particleLooks().size(), 3u) << "one look per system";
}

TEST(ReplayRecordingBudget, RecordingStopsBeforePassingItsBudget) {
    // One mebibyte, small enough to be filled quickly by 200 moving sprites.
    constexpr std::size_t budget = std::size_t(1) << 20;
    ReplayRecording recording(budget);
    ReplaySpriteLook look;
    look.sprite = "doll-limb";
    std::vector<ReplayRecording::Track> tracks(200, ReplayRecording::noTrack);
    int steps = 0;
    // The bound only keeps the test from running forever. If the budget never stopped the
    // recording, the check on truncation below would fail.
    for (; steps < 100000; ++steps) {
        // A refused step must not be filled or ended. Leaving here also keeps it out of the count,
        // which is why the step counts can be compared afterwards.
        if (!recording.beginStep(float(steps) / 60, {{0, 0}, 5})) break;
        for (std::uint64_t id = 1; id <= tracks.size(); ++id) {
            ReplaySpriteState moving;
            // Each sprite moves at every step, so none can be saved by leaving its sample out.
            // This is the costliest case for the tracks.
            moving.center = {float(steps), float(id)};
            look.order = id;
            ReplayRecording::Track& track = tracks[id - 1];
            if (track == ReplayRecording::noTrack)
                track = recording.openTrack(look, moving);
            else
                recording.sample(track, moving.center, moving.turn);
        }
        recording.endStep();
        // Checked after every step, because the recording may end at any of them and finishing can
        // need more memory for a while than the recording itself.
        ASSERT_LE(recording.bytesWhileFinishing(), budget) << "finishing stays within the budget too";
    }
    EXPECT_TRUE(recording.truncated());
    // 50 steps of 200 sprites are 10,000 samples, so a recording that gave up far too early would
    // not pass.
    EXPECT_GT(steps, 50);
    EXPECT_EQ(recording.stepCount(), steps);
    // Nothing more goes in once it is full, and what it holds still plays.
    recording.sound(1, "hit", 1, 1);
    EXPECT_TRUE(recording.sounds().empty());
    recording.finish();
    EXPECT_LE(recording.bytes(), budget);
    // At the very end the sprites must still all be there: running full may cut the time short but
    // not lose tracks.
    EXPECT_EQ(ReplayFrame::at(recording, recording.duration()).sprites.size(), 200u);
}

TEST(ReplayRecordingTracks, AClosedOrUnknownTrackTakesNoSamples) {
    ReplayRecording recording;
    ReplaySpriteLook look;
    look.sprite = "crate";
    ReplaySpriteState here;
    // No step has begun yet, so there is no time at which the sprite could appear and the track is
    // refused.
    EXPECT_EQ(recording.openTrack(look, here), ReplayRecording::noTrack) << "outside a step";
    ASSERT_TRUE(recording.beginStep(0, {}));
    ReplayRecording::Track track = recording.openTrack(look, here);
    recording.endStep();
    ASSERT_TRUE(recording.beginStep(1.f / 60, {}));
    // Hiding closes the track for good; a sprite that comes back needs a new one.
    recording.hide(track);
    recording.endStep();
    ASSERT_TRUE(recording.beginStep(2.f / 60, {}));
    here.center = {5, 5};
    // The track is closed, so this sample, the style and the second hide must all be ignored. If
    // the sample at (5, 5) were taken, the sprite would show again at the end.
    recording.sample(track, here.center, here.turn);
    recording.style(track, here.size, here.color);
    recording.hide(track);
    // A refused opening returns this value, so a caller may pass it on without checking it first.
    // The number after the only track was never handed out and must be ignored as well.
    recording.sample(ReplayRecording::noTrack, here.center, here.turn);
    recording.sample(track + 1, here.center, here.turn);
    recording.style(track + 1, here.size, here.color);
    recording.endStep();
    recording.finish();
    ASSERT_EQ(recording.tracks().size(), 1u);
    // The opening and the hiding each leave one sample, and the calls on the closed track add
    // none.
    EXPECT_EQ(recording.tracks()[0].samples.size(), 2u) << "shown, then hidden once";
    EXPECT_TRUE(ReplayFrame::at(recording, recording.duration()).sprites.empty());
}

TEST(ReplayRecordingReuse, TheNextRecordingTakesTheLastOnesSpareMemoryAndNoneOfItsContent) {
    // Writes one step with one sprite and a number of particles, all at the given x, so each value
    // read back tells which recording it came from.
    auto record = [](ReplayRecording& recording, float x, int count) {
        ASSERT_TRUE(recording.beginStep(0, {}));
        ReplaySpriteLook look;
        look.sprite = "crate";
        recording.openTrack(look, {{x, 0}, {1, 1}, {0, 1}, {}});
        std::vector<ReplayParticle> born(static_cast<std::size_t>(count));
        for (ReplayParticle& p : born)
            p.position = {x, 1};
        recording.particles(born);
        recording.endStep();
        recording.finish();
    };
    auto first = std::make_unique<ReplayRecording>();
    // The larger recording goes first. If the second took over old content along with the memory,
    // it would have more than 5 particles or some at x = 1.
    record(*first, 1, 300);
    ReplayRecording second;
    record(second, 2, 5);
    // The finished one keeps what it recorded while the next one records into the memory it left.
    ASSERT_EQ(first->particles().size(), 300u);
    EXPECT_EQ(first->particles().back().position.x, 1);
    ASSERT_EQ(first->tracks().size(), 1u);
    EXPECT_EQ(first->tracks()[0].samples[0].center.x, 1);
    ASSERT_EQ(second.particles().size(), 5u);
    EXPECT_EQ(second.particles().front().position.x, 2);
    ASSERT_EQ(second.tracks().size(), 1u);
    // One sample means that the track holds its own opening and nothing left by the first
    // recording.
    EXPECT_EQ(second.tracks()[0].samples.size(), 1u);
    EXPECT_EQ(second.tracks()[0].samples[0].center.x, 2);
}
