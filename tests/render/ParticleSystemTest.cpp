/*
 * Steps particle effects through fixed frames and compares counts, positions and colours with
 * values worked out by hand. Most tests build the effect from a JSON template, as game content
 * would, and need a live Engine before they do. The last one uses the render fixture and reads
 * pixels back from a drawn frame.
 */
#include "engine/render/ParticleSystem.h"

#include "RenderFixture.h"
#include "engine/platform/Random.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

using namespace sd;
using namespace sd::test;

namespace {

// Twenty frames make one second, so ten frames are half a second.
constexpr float step = 0.05f;

// Pastes the settings into the text of a one-component template, registers it under `path` and
// creates the object at (2, 3). The reference belongs to that object and is valid only as long as
// the object lives.
ParticleSystem& fromTemplate(const char* path, const char* settings) {
    Json node = Json::parse(std::string(R"({"name": "Effect", "position": [2, 3, 0], "components": [
        {"type": "ParticleSystem", "settings": )") +
                            settings + "}]}");
    GameObject* object = instantiate(Resources::add(path, node));
    return *object->getComponent<ParticleSystem>();
}

} // namespace

TEST(ParticleSystemTest, BurstParticlesFallUnderGravityAndDie) {
    Engine engine;
    Random::seed(1);
    ParticleSystem& effect =
        fromTemplate("Test/Fall", R"({"bursts": [{"time": 0, "count": 10}], "emissionRate": 0,
        "lifetimeMin": 1, "lifetimeMax": 1, "speedMin": 0, "speedMax": 0, "gravity": [0, -10]})");
    engine.frame(step);
    ASSERT_EQ(effect.particleCount(), 10);
    // A particle is not moved in the frame of its birth, so it still sits exactly on the object.
    EXPECT_EQ(effect.particles()[0].position, (Vector2{2, 3}));

    engine.run(10, step); // half a second of gravity
    for (const auto& p : effect.particles()) {
        EXPECT_NEAR(p.velocity.y, -5, 1e-3);
        // Velocity changes before position: step k moves a particle by 0.5 * k * 0.05 = 0.025 * k.
        // The steps 1 to 10 add up to 55, so it has fallen 1.375 to y = 1.625.
        EXPECT_NEAR(p.position.y, 3 - 0.025f * 55, 1e-3); // the sum of v * dt over ten steps
        EXPECT_NEAR(p.position.x, 2, 1e-5);
    }
    EXPECT_TRUE(effect.isAlive());
    engine.run(10, step);
    EXPECT_EQ(effect.particleCount(), 0) << "a lifetime of one second is over";
    EXPECT_FALSE(effect.isPlaying()) << "a cycle without looping ends";
    EXPECT_FALSE(effect.isAlive());
}

TEST(ParticleSystemTest, EmissionRatesBurstsAndCaps) {
    struct Case {
        const char* name;
        const char* settings;
        int frames;
        int expected;
    };
    // Lifetimes of 10 seconds outlast the runs, so the count equals what was emitted. The 30
    // frames last 1.5 seconds, but emission ends with the cycle at 1 second, giving 20. The 38
    // frames last 1.9 seconds and see cycles start at 0, 0.5, 1 and 1.5, giving 4 * 3 = 12.
    const Case cases[] = {
        {"rate over one cycle",
         R"({"emissionRate": 20, "duration": 1, "lifetimeMin": 10, "lifetimeMax": 10})", 30, 20},
        {"bursts repeat every looping cycle",
         R"({"emissionRate": 0, "duration": 0.5, "looping": true, "bursts": [{"time": 0, "count": 3}],
             "lifetimeMin": 10, "lifetimeMax": 10})",
         38, 12},
        {"cap", R"({"emissionRate": 100, "maxParticles": 5, "lifetimeMin": 10, "lifetimeMax": 10})", 10, 5},
        {"not playing on awake", R"({"playOnAwake": false, "emissionRate": 100})", 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        ParticleSystem& effect = fromTemplate(c.name, c.settings);
        engine.run(c.frames, step);
        // The tolerance of one allows for rounding when an emission falls on a frame boundary.
        EXPECT_NEAR(effect.particleCount(), c.expected, 1);
    }
}

TEST(ParticleSystemTest, GameTimeScalesTheSimulation) {
    Engine engine;
    ParticleSystem& effect =
        fromTemplate("Test/Slow", R"({"bursts": [{"time": 0, "count": 1}], "emissionRate": 0,
        "lifetimeMin": 5, "lifetimeMax": 5, "speedMin": 0, "speedMax": 0, "gravity": [0, -10]})");
    // The particle is born at normal speed, so the ten slowed frames alone build up its velocity:
    // 10 * 0.25 seconds = 2.5.
    engine.frame(step);
    Time::setTimeScale(0.5f);
    engine.run(10, step);
    EXPECT_NEAR(effect.particles()[0].velocity.y, -2.5f, 1e-3)
        << "half a second of real time is a quarter of game time";
    Time::setTimeScale(0);
    Vector2 frozen = effect.particles()[0].position;
    engine.run(10, step);
    EXPECT_EQ(effect.particles()[0].position, frozen);
    // The time scale is static state, so it is put back for the tests that follow.
    Time::setTimeScale(1);
}

TEST(ParticleSystemTest, StopLetsParticlesLiveOutAndClearEmptiesAtOnce) {
    Engine engine;
    ParticleSystem& effect = fromTemplate("Test/Stop", R"({"emissionRate": 40, "looping": true,
        "lifetimeMin": 0.5, "lifetimeMax": 0.5})");
    engine.run(5, step);
    int count = effect.particleCount();
    EXPECT_GT(count, 0);
    effect.stop();
    engine.frame(step);
    // No new particles may appear after stop(). Those already flying keep the effect alive.
    EXPECT_LE(effect.particleCount(), count);
    EXPECT_TRUE(effect.isAlive());
    // With the frame above this makes 0.55 seconds since stop(), longer than the lifetime of 0.5,
    // so even the youngest particle is gone.
    engine.run(10, step);
    EXPECT_FALSE(effect.isAlive());

    effect.play();
    engine.run(5, step);
    EXPECT_GT(effect.particleCount(), 0);
    effect.clear();
    EXPECT_EQ(effect.particleCount(), 0);
    EXPECT_TRUE(effect.isAlive()) << "clear does not stop emission";
}

TEST(ParticleSystemTest, LocalParticlesFollowTheirObject) {
    Engine engine;
    ParticleSystem& local =
        fromTemplate("Test/Local", R"({"worldSpace": false, "bursts": [{"time": 0, "count": 1}],
        "emissionRate": 0, "speedMin": 0, "speedMax": 0})");
    ParticleSystem& world = fromTemplate("Test/World", R"({"bursts": [{"time": 0, "count": 1}],
        "emissionRate": 0, "speedMin": 0, "speedMax": 0})");
    engine.frame(step);
    // Moved after the birth frame, so the two modes can differ: the local particle keeps its
    // offset of zero from the object, while the world one stays behind at (2, 3).
    local.transform().setPosition({10, 0, 0});
    world.transform().setPosition({10, 0, 0});
    engine.frame(step);
    EXPECT_EQ(local.particles()[0].position, (Vector2{0, 0})) << "relative to the object";
    EXPECT_EQ(world.particles()[0].position, (Vector2{2, 3})) << "where it was born";
}

TEST_F(RenderFixture, ParticlesAreDrawnWithTheirColourOverLife) {
    Camera& camera = makeCamera();
    GameObject& object = GameObject::create("Effect");
    ParticleSystem& effect = object.addComponent<ParticleSystem>();
    // The settings must be in place before the first frame, because the burst is due at time 0.
    effect.settings.emissionRate = 0;
    effect.settings.bursts = {{0, 1}};
    // Without speed the particle stays at the origin, where the pixel is sampled, and the white
    // sprite lets its colour through unchanged.
    effect.settings.speedMin = effect.settings.speedMax = 0;
    effect.settings.sizeMin = effect.settings.sizeMax = 2;
    effect.settings.sprite = "white";
    effect.settings.colors = {Color::hex(0xFF0000), Color::hex(0x0000FF)};
    engine.frame(step);
    EXPECT_TRUE(near(at(frame(), camera, {0, 0}), Color::hex(0xFF0000), 30));
    engine.run(10, step); // half of the one-second life
    // Halfway from red to blue, both channels are near 0x80. The tolerance of 30 leaves room for
    // the exact age at the time of drawing.
    EXPECT_TRUE(near(at(frame(), camera, {0, 0}), Color::hex(0x800080), 30)) << at(frame(), camera, {0, 0});
}
