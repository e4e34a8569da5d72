/*
 * Steps one scene's Box2D world and keeps the lists of bodies, static colliders and joints that
 * take part. The lists hold plain pointers, so whatever registers must be removed before it dies.
 * Handlers may run game code, so contacts and joint breaks are recorded first and handed out at
 * the end of the step, contacts before breaks.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Box2dConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StateDump.h"

#include <algorithm>
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>

namespace sd {
namespace {

const b2Vec2 defaultGravity{0, -9.81f};

// The constructor runs once per scene, but the section is registered only once. The callback looks
// up the active scene's world at dump time, so it holds no pointer to a world that may be gone.
void registerStateDump() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    StateDump::add("physics", [] {
        PhysicsWorld* w =
            Engine::exists() ? Engine::instance().scenes().active().findSystem<PhysicsWorld>() : nullptr;
        return Json{{"bodies", w ? w->bodyCount() : 0},
                    {"awakeBodies", w ? w->awakeBodyCount() : 0},
                    {"joints", w ? w->jointCount() : 0}};
    });
}

int depthOf(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent())
        ++depth;
    return depth;
}

} // namespace

PhysicsWorld::PhysicsWorld(Scene&) : world_(defaultGravity) {
    world_.SetContactListener(&contacts_);
    world_.SetContactFilter(&filter_);
    world_.SetDestructionListener(this);
    // A default definition makes a static body at the origin, so anchors in its frame equal world
    // coordinates. It is not in bodies_, so bodyCount() leaves it out.
    b2BodyDef def;
    ground_ = world_.CreateBody(&def);
    registerStateDump();
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally release their Box2D objects first; whatever is left dies with the world.
    world_.SetDestructionListener(nullptr);
    // contacts_ is declared after world_ and so is destroyed before it; the world must not keep a
    // pointer to it.
    world_.SetContactListener(nullptr);
}

Vector3 PhysicsWorld::gravity() const { return toVector3(world_.GetGravity()); }

void PhysicsWorld::setGravity(Vector3 g) {
    world_.SetGravity(toB2(g));
    // Box2D does not apply gravity to sleeping bodies, so they would otherwise stay at rest under
    // the new value.
    for (Rigidbody* body : bodies_)
        body->wakeUp();
}

int PhysicsWorld::awakeBodyCount() const {
    return int(std::count_if(bodies_.begin(), bodies_.end(), [](Rigidbody* b) { return !b->isSleeping(); }));
}

int PhysicsWorld::jointCount() const { return world_.GetJointCount(); }

void PhysicsWorld::addBody(Rigidbody& body) {
    bodies_.push_back(&body);
    bodiesSorted_ = false;
}

// Erasing keeps the order of the rest, so no new sort is needed.
void PhysicsWorld::removeBody(Rigidbody& body) { std::erase(bodies_, &body); }

void PhysicsWorld::addStaticCollider(Collider& collider) { staticColliders_.push_back(&collider); }

void PhysicsWorld::removeStaticCollider(Collider& collider) { std::erase(staticColliders_, &collider); }

void PhysicsWorld::addJoint(Joint& joint) { joints_.push_back(&joint); }

void PhysicsWorld::removeJoint(Joint& joint) { std::erase(joints_, &joint); }

void PhysicsWorld::refilterAll() {
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            f->Refilter();
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    // Box2D removes the joints of a body it destroys.
    if (auto* owner = reinterpret_cast<Joint*>(joint->GetUserData().pointer)) owner->forgetJoint();
}

// Depths are worked out once per body rather than in each comparison. The stable sort keeps the
// existing order within a depth: depths 2, 0, 1, 0 become 0, 0, 1, 2.
void PhysicsWorld::sortBodiesByDepth() {
    std::vector<std::pair<int, Rigidbody*>> keyed;
    keyed.reserve(bodies_.size());
    for (Rigidbody* b : bodies_)
        keyed.emplace_back(depthOf(b->transform()), b);
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        bodies_[i] = keyed[i].second;
    bodiesSorted_ = true;
}

void PhysicsWorld::syncStaticColliders() {
    for (Collider* c : staticColliders_)
        c->followTransform();
}

void PhysicsWorld::fixedStep(float dt) {
    syncStaticColliders();
    for (Rigidbody* b : bodies_)
        if (b->prepareStep(dt)) bodiesSorted_ = false;
    // Joints follow the bodies, so a joint made now starts from bodies that have already taken up
    // hand moves.
    for (Joint* j : joints_)
        j->prepareStep();

    world_.Step(dt, velocityIterations, positionIterations);
    // Box2D's profile is in milliseconds.
    box2dStepSeconds_ += double(world_.GetProfile().step) * 1e-3;

    if (!bodiesSorted_) sortBodiesByDepth();
    written_.clear();
    for (Rigidbody* b : bodies_)
        if (b->finishStep()) written_.push_back(b);
    // After every write: a parent's write moves its children's transforms too.
    for (Rigidbody* b : written_)
        b->markSynced();

    // Reaction forces belong to the step just solved, so they are read before contact handlers can
    // change bodies or joints.
    checkJointBreaks(dt);
    contacts_.deliver(world_);
    deliverJointBreaks();
}

void PhysicsWorld::checkJointBreaks(float dt) {
    // Box2D turns a joint's impulse into a force with the inverse step: at dt 0.02 an impulse of 2
    // is 100 newtons.
    float invDt = 1 / dt;
    for (Joint* j : joints_)
        if (auto force = j->overload(invDt)) {
            j->breakApart();
            breaks_.push_back(JointBreak{Ref<Joint>(j), *force});
        }
}

void PhysicsWorld::deliverJointBreaks() {
    std::vector<JointBreak> breaks;
    // Swapping leaves breaks_ empty and iterates a local list, which handlers cannot change.
    breaks.swap(breaks_);
    for (JointBreak& b : breaks) {
        Joint* joint = b.joint.get();
        // A contact handler may have destroyed the joint or its object since the break was
        // recorded.
        if (!joint || joint->gameObject().isDestroying()) continue;
        // The list is copied because a handler may add or remove components during the calls.
        std::vector<Component*> receivers;
        for (const auto& c : joint->gameObject().components())
            receivers.push_back(c.get());
        for (Component* c : receivers)
            if (c->isActiveAndEnabled()) c->onJointBreak(b.force);
        GameObject::destroy(joint);
    }
}

} // namespace sd
