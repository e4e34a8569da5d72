/*
 * Starts the special vehicles with a given power and checks how their body, or the cannon's rider,
 * moves. The constructor registers the templates, vehicle() instantiates one and runs a frame so
 * that its parts exist, and startEngine then takes the power and a doll. Impulses are read
 * straight after the start, timed thrust after stepping frames. The last test uses no vehicle and
 * drops a bouncing ball on a floor instead. Gravity stays off throughout, so the expected
 * velocities follow from force, time and mass alone.
 */
#include "VehicleFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "game/hazards/Bouncy.h"
#include "game/hazards/BouncyBall.h"
#include "game/hazards/Canon.h"
#include "game/hazards/Explosive.h"
#include "game/hazards/FireworkMissile.h"
#include "game/hazards/UFO.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"
#include "game/ragdoll/Ground.h"

using namespace sd;
using namespace sd::test;

namespace {

// One-piece specials (plus the firework's markers and charge) and a real doll to ride them.
class VehicleSpecialTest : public VehicleTest {
protected:
    VehicleSpecialTest() {
        // The vehicle on its root; a 2 kg shell unless other pieces are given.
        auto special = [](const char* type, Json fields, Json children = Json::parse(R"([{"name": "Shell",
              "components": [{"type": "Rigidbody", "mass": 2, "isKinematic": true},
                             {"type": "CircleCollider", "radius": 1}]}])")) {
            // The type goes in with the other fields, so the JSON loader sees one ordinary
            // component; the same name also becomes the root object's name.
            fields["type"] = type;
            return Json{{"name", type}, {"components", {fields}}, {"children", children}};
        };
        Resources::add("Test/Ball", special("BouncyBall", {{"bounceForce", 10}}));
        Resources::add("Test/Canon",
                       special("Canon", {{"shootForce", 160}, {"shootAudio", {{"ref", "Shot"}}}},
                               Json::parse(R"([{"name": "Barrel",
                  "components": [{"type": "Rigidbody", "mass": 50, "isKinematic": true}, {"type": "BoxCollider"}]},
                  {"name": "Shot", "components": [{"type": "AudioSource", "clip": "shot", "playOnAwake": false}]}])")));
        Resources::add("Test/UFO", special("UFO", {{"flyForce", 120}, {"flyTime", 0.5}}));
        // These references are paths from the template's root, so they must follow the Body and
        // its children below if those are renamed or moved.
        Json rocketFields = {{"launchForce", 20},
                             {"startpush", {{"ref", "Body/Nose"}}},
                             {"endpush", {{"ref", "Body/Tail"}}},
                             {"explo", {{"ref", "Body/Charge"}}}};
        Resources::add("Test/Rocket",
                       special("FireworkMissile", rocketFields, Json::parse(R"([{"name": "Body",
              "components": [{"type": "Rigidbody", "mass": 2, "isKinematic": true},
                             {"type": "BoxCollider", "size": [3, 1]}],
              "children": [{"name": "Nose", "position": [1.5, 0.5, 0]}, {"name": "Tail", "position": [-1.5, 0, 0]},
                           {"name": "Charge", "components": [{"type": "Explosive", "blowForce": 0, "triggerForce": 1e9}]}]}])")));
    }

    Doll& rider() {
        GameObject* object = instantiate("Doll/Doll0");
        object->transform().setPosition({40, 0, 0}); // out of any blast or grip
        engine.frame(1.f / 60);
        return *object->getComponent<Doll>();
    }
    // Each special here has a single rigid body, so the part to push can be no other.
    static Rigidbody& firstBody(Vehicle& v) { return *v.PartToPush()->rigidbody; }
};

TEST_F(VehicleSpecialTest, TheBallIsThrownForwardAndUpByThePowerAndStartsNoEngine) {
    for (float amount : {1.f, 0.5f}) {
        SCOPED_TRACE(amount);
        BouncyBall& ball = vehicle<BouncyBall>("Test/Ball");
        ball.startEngine(amount, rider());
        Rigidbody& body = firstBody(ball);
        EXPECT_EQ(body.transform().parent(), &ball.transform());
        EXPECT_FALSE(body.isKinematic());
        // Impulse (2, 1) * 10 * amount on 2 kg.
        EXPECT_NEAR(body.velocity().x, 10 * amount, 1e-3f);
        EXPECT_NEAR(body.velocity().y, 5 * amount, 1e-3f);
        EXPECT_FALSE(ball.running);
        EXPECT_TRUE(ball.wheels.empty());
        // This loop doesn't call freshScene(), so the old ball has to be cleared away before the
        // next one is built in the same scene.
        GameObject::destroy(ball.gameObject());
        engine.frame(1.f / 60);
    }
}

TEST_F(VehicleSpecialTest, TheCanonShootsTheHipAlongItsUpWithAtLeastShootForceAndLeavesItselfAlone) {
    struct Case {
        float amount, impulse;
    };
    // Full power gives one and a half times the shootForce of 160; power zero still gives the
    // whole 160.
    for (const Case& c : {Case{1, 240}, Case{0, 160}}) {
        SCOPED_TRACE(c.amount);
        freshScene();
        Canon& canon = vehicle<Canon>("Test/Canon");
        Doll& d = rider();
        Rigidbody& hip = *d.findPart("Hip")->rigidbody;
        // A kinematic body ignores impulses, and this doll has not been started, so the hip is
        // freed by hand.
        hip.setIsKinematic(false);
        // The tilt sets the hip's up apart from the world's up, so a shot fired straight up would
        // fail.
        hip.transform().setRotation(Quaternion::euler({0, 0, -40}));
        Vector3 before = hip.velocity();
        canon.startEngine(c.amount, d);
        Vector3 expected = hip.transform().up() * (c.impulse / hip.mass());
        EXPECT_NEAR((hip.velocity() - before - expected).magnitude(), 0, 1e-2f);
        EXPECT_TRUE(firstBody(canon).isKinematic()) << "the cannon stays put";
        EXPECT_TRUE(canon.shootAudio->isPlaying());
        EXPECT_FALSE(canon.running);
    }
}

TEST_F(VehicleSpecialTest, TheSaucerRisesDiagonallyForItsFlyTimeWhateverThePower) {
    std::vector<Vector3> velocities;
    for (float amount : {1.f, 0.f}) {
        freshScene();
        UFO& ufo = vehicle<UFO>("Test/UFO");
        ufo.startEngine(amount, rider());
        // Twice the fly time: the second half would add speed if the thrust didn't stop. One step
        // adds 120 / 60 / 2 / 60, about 0.017, so the tolerance of 0.03 below allows for one step
        // too many or too few but not for two.
        seconds(1);
        velocities.push_back(firstBody(ufo).velocity());
    }
    // 0.5 s of 120 * dt newtons on 2 kg: 0.5 * 120 / 60 / 2 = 0.5 units per second on each axis.
    EXPECT_NEAR(velocities[0].x, 0.5f, 0.03f);
    EXPECT_NEAR(velocities[0].y, velocities[0].x, 1e-4f);
    // The two runs differ only in power, so equal velocities show that it plays no part.
    EXPECT_NEAR((velocities[1] - velocities[0]).magnitude(), 0, 1e-4f);
}

TEST_F(VehicleSpecialTest, TheRocketIsPushedNoseFirstForItsDurationThenBlowsUp) {
    struct Case {
        float duration;
        int framesBeforeBlast; // frames of one physics step each after the start
    };
    // A duration of 0.25 s is 15 steps of thrust, and the blast comes in the 16th frame. With no
    // duration the first frame already sets it off.
    for (const Case& c : {Case{0, 1}, Case{0.25f, 16}}) {
        SCOPED_TRACE(c.duration);
        freshScene();
        FireworkMissile& rocket = vehicle<FireworkMissile>("Test/Rocket");
        rocket.launchDuration = c.duration;
        Doll& d = rider();
        rocket.startEngine(1, d);
        Rigidbody& body = firstBody(rocket);
        for (int frame = 1; frame < c.framesBeforeBlast; ++frame) {
            engine.frame(1.f / 60);
            ASSERT_TRUE(rocket.explo) << "blew up early, frame " << frame;
        }
        engine.frame(1.f / 60);
        EXPECT_FALSE(rocket.explo) << "the charge went off and is gone";
        // The charge has a blowForce of 0 in the template, so the velocity after the blast is
        // still that of the thrust alone.
        Vector3 v = body.velocity();
        if (c.duration == 0) {
            EXPECT_EQ(v, Vector3::zero()) << "no push at all";
        } else {
            // Thrust (nose - tail) = (3, 0.5) * 20 for 15 steps on 2 kg.
            EXPECT_NEAR(v.x, 3 * 20 * 15 / 60.f / 2, 0.1f);
            // The ratio checks the direction apart from the speed. The nose sits 0.5 higher than
            // the tail over a length of 3, so the path climbs by a sixth.
            EXPECT_NEAR(v.y / v.x, 0.5f / 3, 1e-3f);
        }
    }
}

TEST_F(VehicleSpecialTest, ABouncyBodySpringsAwayFromGroundOnlyAtItsOwnImpulse) {
    for (bool ground : {true, false}) {
        SCOPED_TRACE(ground);
        freshScene();
        GameObject& floor = GameObject::create("Floor");
        floor.addComponent<BoxCollider>().setSize({20, 1});
        // This component is the one difference between the two passes.
        if (ground) floor.addComponent<Ground>();
        GameObject& ball = GameObject::create("Ball");
        // The floor's top is at 0.5 and the ball's radius is 1, which leaves a gap of 0.1; at 6
        // units a second that is closed in about one frame.
        ball.transform().setPosition({0, 1.6f, 0});
        Rigidbody& body = ball.addComponent<Rigidbody>();
        body.setMass(2);
        ball.addComponent<CircleCollider>().setRadius(1);
        ball.addComponent<Bouncy>().force = 30;
        body.setVelocity({4, -6, 0});
        // Any negative start lets the loop run. It ends at the first frame without downward speed,
        // so the bounce is read while fresh, and the limit of 20 frames keeps a ball that never
        // turns from looping on.
        float upward = -100;
        for (int frame = 0; frame < 20 && upward < 0; ++frame) {
            engine.frame(1.f / 60);
            upward = body.velocity().y;
        }
        if (ground) {
            // The velocity is replaced, not added to: straight up from the contact below, 30 / 2.
            EXPECT_NEAR(body.velocity().y, 15, 0.5f);
            EXPECT_NEAR(body.velocity().x, 0, 1) << "the sideways 4 is gone";
        } else {
            EXPECT_LT(body.velocity().y, 1) << "no bounce off plain scenery";
        }
    }
}

} // namespace
