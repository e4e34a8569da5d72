#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/ContactTracker.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneSystem.h"

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>
#include <memory>
#include <vector>

namespace sd {

class Collider;
class Joint;
class Rigidbody;
class Scene;

// The Box2D world of one scene. Each fixed step: bodies pick up hand moves and kinematic targets, hinge
// springs and motors are applied, Box2D steps, bodies write their transforms, overloaded joints break,
// and the contact, trigger and joint-break callbacks recorded during the step are delivered.
class PhysicsWorld : public SceneSystem, private b2DestructionListener {
public:
    static constexpr int velocityIterations = 8;
    static constexpr int positionIterations = 3;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void fixedStep(float dt) override;

    b2World& world() { return world_; }
    // The static body that joints without a connected body hold on to.
    b2Body& groundBody() { return *ground_; }
    CollisionFilter& filter() { return filter_; }

    Vector3 gravity() const;
    void setGravity(Vector3 g);

    // Wall-clock seconds Box2D's steps of this world have taken, as Box2D times them itself: what a
    // benchmark holds a whole frame against.
    double box2dStepSeconds() const { return box2dStepSeconds_; }

    int bodyCount() const { return int(bodies_.size()); }
    int awakeBodyCount() const;
    int jointCount() const;

    // Engine side: components register what they own.
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void addStaticCollider(Collider& collider);
    void removeStaticCollider(Collider& collider);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);
    // Static colliders follow the hand moves of their transforms (done before every step anyway).
    void syncStaticColliders();
    // Re-applies layer filtering to every fixture (after the layer matrix changed).
    void refilterAll();

private:
    struct JointBreak {
        Ref<Joint> joint;
        float force;
    };

    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}
    void sortBodiesByDepth();
    void checkJointBreaks(float dt);
    void deliverJointBreaks();

    b2World world_;
    b2Body* ground_;
    CollisionFilter filter_;
    ContactTracker contacts_;
    std::vector<Rigidbody*> bodies_; // parents before children, so children write their transforms last
    bool bodiesSorted_ = true;
    std::vector<Collider*> staticColliders_;
    std::vector<Joint*> joints_;
    std::vector<Rigidbody*> written_;
    std::vector<JointBreak> breaks_;
    double box2dStepSeconds_ = 0;
};

} // namespace sd
