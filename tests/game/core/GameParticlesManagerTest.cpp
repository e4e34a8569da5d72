/*
 * Checks how long spawned particle effects live, where they appear and what a reset removes, by
 * stepping a real engine 1/60 s per frame. ParticlesTest registers a template with a single
 * particle system and hands it to the manager; its tests then compare the manager's own list with
 * what is found in the scene. StumpSprayTest adds a doll part to that setup to follow a repeated
 * spray. The last test uses neither fixture and loads the game's own effect templates.
 */
#include "game/core/GameParticlesManager.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "game/ragdoll/DollPart.h"
#include "support/Frame.h"

#include <gtest/gtest.h>
#include <set>

namespace sd {
namespace {

class ParticlesTest : public ::testing::Test {
protected:
    // Must stay above manager: members initialise in declaration order, and makeManager() creates
    // a game object while the fixture is still being built.
    Engine engine;
    GameParticlesManager& manager = makeManager();
    TemplateRef effect{"Test/Effect"};

    GameParticlesManager& makeManager() {
        Resources::add("Test/Effect", {{"name", "Effect"}, {"components", {{{"type", "ParticleSystem"}}}}});
        GameParticlesManager& m = GameObject::create("Particles").addComponent<GameParticlesManager>();
        m.explodeParticle = TemplateRef{"Test/Effect"};
        return m;
    }
    std::size_t effectsInScene() {
        return engine.scenes().active().findObjectsOfType<ParticleSystem>().size();
    }
};

TEST_F(ParticlesTest, AnEffectLivesItsTimeInGameSeconds) {
    struct Case {
        float timeScale;
        int framesAlive; // frames of 1/60 s real time inside the 5 s life
    };
    // Five game seconds are 300 frames at scale 1 and 600 at scale 0.5. Each case stops two frames
    // short and then runs four more, which leaves room for rounding on both sides of the end.
    for (const Case& c : {Case{1, 298}, Case{0.5f, 598}}) {
        Time::setTimeScale(c.timeScale);
        manager.showExplodeParticle({1, 2, 0});
        ASSERT_EQ(manager.instantiatedPaticles.size(), 1u);
        EXPECT_EQ(manager.instantiatedPaticles[0]->transform().position(), (Vector3{1, 2, 0}));
        engine.run(c.framesAlive, frame);
        EXPECT_EQ(manager.instantiatedPaticles.size(), 1u) << "time scale " << c.timeScale;
        engine.run(4, frame);
        EXPECT_TRUE(manager.instantiatedPaticles.empty()) << "time scale " << c.timeScale;
        EXPECT_EQ(effectsInScene(), 0u);
    }
}

TEST_F(ParticlesTest, AnEffectGoesUnderItsParentWithItsRotation) {
    GameObject& parent = GameObject::create("Parent");
    // Away from the origin on purpose: a position taken as local to this parent would end at x =
    // 11, not 1.
    parent.transform().setPosition({10, 0, 0});
    manager.showParticle(effect, {1, 0, 0}, {0, 0, 90}, &parent.transform(), 1);
    GameObject& shown = *manager.instantiatedPaticles.at(0);
    EXPECT_EQ(shown.transform().parent(), &parent.transform());
    EXPECT_NEAR(shown.transform().position().x, 1, 1e-5); // placed in world space
    EXPECT_NEAR(shown.transform().eulerAngles().z, 90, 1e-3);
}

TEST_F(ParticlesTest, ResetRemovesEffectsBeforeTheirTime) {
    manager.showExplodeParticle({0, 0, 0});
    engine.run(30, frame);
    manager.ResetParticles();
    EXPECT_TRUE(manager.instantiatedPaticles.empty());
    // The list is empty straight after the reset, while the scene is searched only once a frame
    // has passed.
    engine.frame(frame);
    EXPECT_EQ(effectsInScene(), 0u);
    engine.run(400, frame); // the stopped life does not come back to destroy anything
    EXPECT_TRUE(manager.instantiatedPaticles.empty());
}

TEST_F(ParticlesTest, AMissingTemplateShowsNothing) {
    manager.showParticle(TemplateRef{"Test/NoSuchEffect"}, {0, 0, 0}, {0, 0, 0}, nullptr, 1);
    EXPECT_TRUE(manager.instantiatedPaticles.empty());
}

class StumpSprayTest : public ParticlesTest {
protected:
    DollPart& part = makeStump();
    std::set<std::uint64_t> seen;

    DollPart& makeStump() {
        GameObject& stump = GameObject::create("LeftArm");
        for (const char* name : {"Sprite", "Bone", "SprayPoint"})
            GameObject::create(name, &stump.transform());
        // The spray starts from the third child, index 2, so the order in which the children are
        // created matters.
        stump.transform().child(2).setLocalPosition({0.5f, 0, 0});
        return stump.addComponent<DollPart>();
    }
    // Ids are gathered before each frame into a set, so an effect listed for many frames counts
    // once and one that has since expired still counts.
    void runCounting(int frames) {
        for (int i = 0; i < frames; ++i) {
            for (const Ref<GameObject>& o : manager.instantiatedPaticles)
                if (o) seen.insert(o->instanceId());
            engine.frame(frame);
        }
    }
};

TEST_F(StumpSprayTest, SpraysSeventySixEffectsFromTheStumpsThirdChild) {
    part.transform().setPosition({3, 4, 0});
    manager.showTearParticle(effect, part);
    ASSERT_EQ(manager.instantiatedPaticles.size(), 1u);
    EXPECT_EQ(manager.instantiatedPaticles[0]->transform().position(), (Vector3{3.5f, 4, 0}));
    // With 0.04 s between effects, 76 of them span 75 steps, or 3 s; the 5 s run leaves time for
    // the last ones to expire.
    runCounting(60 * 5);
    EXPECT_EQ(seen.size(), 76u);
    EXPECT_TRUE(manager.instantiatedPaticles.empty());
}

TEST_F(StumpSprayTest, EachEffectFollowsTheStumpAtItsMoment) {
    manager.showTearParticle(effect, part);
    part.transform().setPosition({0, 10, 0});
    part.transform().setEulerAngles({0, 0, 45});
    // Four frames are about 0.067 s, so back() is an effect made after the stump moved, not the
    // one shown by the call itself.
    engine.run(4, frame); // past the next 0.04 s step
    GameObject& latest = *manager.instantiatedPaticles.back();
    // The 0.5 offset turns with the stump: at 45 degrees its y part is about 0.354, giving 10.354.
    EXPECT_NEAR(latest.transform().position().y, 10 + 0.5f * std::sqrt(0.5f), 1e-4);
    EXPECT_NEAR(latest.transform().eulerAngles().z, 45, 1e-3);
}

TEST_F(StumpSprayTest, ResetStopsTheSprayAndClearsItsEffects) {
    manager.showTearParticle(effect, part);
    runCounting(60);
    ASSERT_FALSE(manager.instantiatedPaticles.empty());
    manager.ResetParticles();
    EXPECT_TRUE(manager.instantiatedPaticles.empty());
    engine.run(60, frame);
    EXPECT_TRUE(manager.instantiatedPaticles.empty());
    EXPECT_EQ(effectsInScene(), 0u);
}

TEST(EffectTemplates, EveryEffectOfTheGameLoadsAndPlays) {
    Engine engine;
    for (const char* path : {"Effects/Blood", "Effects/BloodTear", "Effects/Dust", "Effects/Gears",
                             "Effects/MeteorImpact", "Effects/Explosion", "Effects/ExplosionSmall"}) {
        GameObject* made = instantiate(path);
        ASSERT_NE(made, nullptr) << path;
        engine.frame(frame);
        // Summed over the hierarchy, so one emitting system is enough for an effect to pass.
        int particles = 0;
        for (ParticleSystem* ps : made->getComponentsInChildren<ParticleSystem>())
            particles += ps->particleCount();
        EXPECT_GT(particles, 0) << path;
    }
}

} // namespace
} // namespace sd
