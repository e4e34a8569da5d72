// One physics step of ten lying ragdoll-like chains (14 bodies each, capsules and boxes on limited,
// sprung hinges) through our layer, against the same bodies and joints in a bare b2World stepped in the
// same run. The "ratio" counter is layer time over bare time. Sleeping is off in both worlds, so every
// step simulates every body.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <chrono>
#include <vector>

namespace {

using namespace sd;

// Each world holds 10 * 14 = 140 links and 10 * 13 = 130 hinges, as the first link of a chain has
// none.
constexpr int chains = 10;
constexpr int links = 14;
constexpr float stepSeconds = 1.f / 60.f;
constexpr float linkLength = 0.5f, linkRadius = 0.15f;
constexpr JointLimits limits{-30, 30};
constexpr JointSpring spring{0.5f, 0.05f, 0};

// The links of a chain touch end to end and cover 14 * 0.5 = 7 units. Chains start 9 apart, which
// leaves a gap of 2 so that they begin clear of each other. A height of one radius puts the links
// right on the ground, whose top is at 0.
Vector3 linkPosition(int chain, int link) {
    return {float(chain) * 9.f + float(link) * linkLength, linkRadius, 0};
}
bool isCapsule(int link) { return link % 2 == 0; }

// Objects are created without naming an engine or scene, so the benchmark makes its Engine before
// calling this.
void buildLayerScene() {
    GameObject& ground = GameObject::create("Ground");
    // With a height of 1, the centre at -0.5 puts the top at 0. The width of 200 reaches from -60
    // to 140, past the last chain's end at 87.75.
    ground.transform().setPosition({40, -0.5f, 0});
    ground.addComponent<BoxCollider>().setSize({200, 1, 1});
    for (int c = 0; c < chains; ++c) {
        Rigidbody* previous = nullptr;
        for (int l = 0; l < links; ++l) {
            GameObject& part = GameObject::create("Part");
            part.transform().setPosition(linkPosition(c, l));
            auto& body = part.addComponent<Rigidbody>();
            if (isCapsule(l)) {
                auto& capsule = part.addComponent<CapsuleCollider>();
                capsule.setDirection(CapsuleDirection::X);
                capsule.setRadius(linkRadius);
                capsule.setHeight(linkLength);
            } else {
                part.addComponent<BoxCollider>().setSize({linkLength, 2 * linkRadius, 1});
            }
            if (previous) {
                auto& hinge = part.addComponent<HingeJoint>();
                hinge.setConnectedBody(previous);
                // The anchor is local to this link: its left end, which is also the right end of
                // the previous one. BareWorld gives the same point in world coordinates.
                hinge.setAnchor({-linkLength / 2, 0, 0});
                hinge.setUseLimits(true);
                hinge.setLimits(limits);
                hinge.setUseSpring(true);
                hinge.setSpring(spring);
            }
            previous = &body;
        }
    }
}

// The same world written directly against Box2D, springs applied by hand the same way.
class BareWorld {
public:
    // Gravity, friction and damping are written out in this class. They have to agree with what
    // the layer uses, or the ratio would compare two different simulations.
    BareWorld() : world_({0, -9.81f}) {
        world_.SetAllowSleeping(false);
        b2BodyDef groundDef;
        groundDef.position.Set(40, -0.5f);
        b2PolygonShape groundShape;
        // SetAsBox takes half sizes, so this is the same 200 by 1 ground as in the layer scene.
        groundShape.SetAsBox(100, 0.5f);
        world_.CreateBody(&groundDef)->CreateFixture(&groundShape, 0)->SetFriction(0.4f);
        for (int c = 0; c < chains; ++c) {
            b2Body* previous = nullptr;
            for (int l = 0; l < links; ++l) {
                b2Body* body = makeLink(linkPosition(c, l), isCapsule(l));
                if (previous) {
                    b2RevoluteJointDef def;
                    Vector3 p = linkPosition(c, l);
                    def.Initialize(previous, body, {p.x - linkLength / 2, p.y});
                    def.enableLimit = true;
                    // The limits are in degrees, Box2D wants radians.
                    def.lowerAngle = limits.min * Mathf::Deg2Rad;
                    def.upperAngle = limits.max * Mathf::Deg2Rad;
                    hinges_.push_back(static_cast<b2RevoluteJoint*>(world_.CreateJoint(&def)));
                }
                previous = body;
            }
        }
    }
    // Springs work in degrees and are applied before the step they should act on. A joint at rest,
    // bent by 10 degrees with target 0, gets 0.5 * -10 = -5 on body B and +5 on body A; the
    // opposite signs keep the spring from turning the pair as a whole. Passing false leaves
    // sleeping bodies asleep, which does not matter here as none sleep.
    void step() {
        for (b2RevoluteJoint* j : hinges_) {
            float torque = spring.spring * (spring.targetPosition - j->GetJointAngle() * Mathf::Rad2Deg) -
                           spring.damper * j->GetJointSpeed() * Mathf::Rad2Deg;
            j->GetBodyB()->ApplyTorque(torque, false);
            j->GetBodyA()->ApplyTorque(-torque, false);
        }
        // Takes the iteration counts from PhysicsWorld, so a change there reaches this world too.
        world_.Step(stepSeconds, PhysicsWorld::velocityIterations, PhysicsWorld::positionIterations);
    }

private:
    b2Body* makeLink(Vector3 p, bool capsule) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(p.x, p.y);
        def.angularDamping = 0.05f;
        b2Body* body = world_.CreateBody(&def);
        auto add = [&](const b2Shape& shape) { body->CreateFixture(&shape, 1)->SetFriction(0.4f); };
        if (capsule) {
            // 0.25 - 0.15 = 0.1: the middle box reaches 0.1 to each side and the round caps add
            // 0.15, which gives the full length of 0.5.
            float half = linkLength / 2 - linkRadius;
            b2PolygonShape middle;
            // Box2D keeps a thin skin around polygons. Taking it off the half height keeps the
            // middle from standing out beyond the caps.
            middle.SetAsBox(half, linkRadius - b2_polygonRadius);
            add(middle);
            for (float end : {-half, half}) {
                b2CircleShape cap;
                cap.m_p.Set(end, 0);
                cap.m_radius = linkRadius;
                add(cap);
            }
        } else {
            b2PolygonShape box;
            box.SetAsBox(linkLength / 2, linkRadius);
            add(box);
        }
        // At density 1 the mass equals the summed area of the fixtures, so a density of 1 / area
        // makes every link weigh 1. For the box that is 0.5 * 0.3 = 0.15 and a density of about
        // 6.67.
        float area = body->GetMass(); // density 1
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            f->SetDensity(1 / area);
        // SetDensity() alone does not change the body's mass; it takes effect only here.
        body->ResetMassData();
        return body;
    }

    b2World world_;
    // The joints belong to world_ and are freed with it; these pointers only serve step().
    std::vector<b2RevoluteJoint*> hinges_;
};

void PhysicsStepLayerVersusBareBox2d(benchmark::State& state) {
    Engine engine;
    Time::setFixedDeltaTime(stepSeconds);
    buildLayerScene();
    // The physics system is stepped directly and not through Engine::frame(), so the rest of a
    // frame stays out of the measurement.
    PhysicsWorld& layer = engine.scenes().active().system<PhysicsWorld>();
    layer.world().SetAllowSleeping(false);
    BareWorld bare;
    // 120 steps are 2 simulated seconds. Both worlds take the same number, so they enter the timed
    // loop at the same age.
    for (int i = 0; i < 120; ++i) { // settle onto the ground
        layer.fixedStep(stepSeconds);
        bare.step();
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration layerTime{}, bareTime{};
    for (auto _ : state) {
        // Both worlds are stepped within one iteration, so a slow moment of the machine tends to
        // affect both. t1 ends the first span and starts the second.
        auto t0 = Clock::now();
        layer.fixedStep(stepSeconds);
        auto t1 = Clock::now();
        bare.step();
        auto t2 = Clock::now();
        layerTime += t1 - t0;
        bareTime += t2 - t1;
    }
    double n = double(state.iterations());
    state.counters["layer_us"] = std::chrono::duration<double, std::micro>(layerTime).count() / n;
    state.counters["box2d_us"] = std::chrono::duration<double, std::micro>(bareTime).count() / n;
    // Both sums cover the same iterations, so the ratio needs no division by n. A value of 1.2
    // would mean 20 percent on top of bare Box2D.
    state.counters["ratio"] = double(layerTime.count()) / double(bareTime.count());
}
BENCHMARK(PhysicsStepLayerVersusBareBox2d)->MinTime(2);

} // namespace

BENCHMARK_MAIN();
