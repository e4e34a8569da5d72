/*
 * Turns Box2D's fixture contacts into enter, stay and exit callbacks between pairs of colliders.
 * During a step the begin and end callbacks count touching fixtures per pair and queue events;
 * deliver, called after the step, adds the solver's impulses and the stay events, then calls the
 * components. Waiting until then keeps game code out of the locked world. The step counter ties
 * the pair records to the current round, so deliver has to run once for each step.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/physics/Box2dConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

namespace sd {
namespace {

Collider& colliderOf(b2Fixture* f) { return *reinterpret_cast<Collider*>(f->GetUserData().pointer); }

bool alive(Collider* c) { return c && !c->gameObject().isDestroying(); }

} // namespace

// Smaller id first, so a pair has the same key whichever fixture Box2D calls A.
ContactTracker::Key ContactTracker::keyOf(const Collider& a, const Collider& b) {
    auto x = a.instanceId(), y = b.instanceId();
    return x < y ? Key{x, y} : Key{y, x};
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider& a = colliderOf(contact->GetFixtureA());
    Collider& b = colliderOf(contact->GetFixtureB());
    Key key = keyOf(a, b);
    auto [it, fresh] = pairs_.try_emplace(key);
    Pair& pair = it->second;
    if (fresh) {
        // The first contact fixes which collider is a. Later contacts of the pair may list them
        // the other way round, which readContact corrects.
        pair.a = Ref<Collider>(a);
        pair.b = Ref<Collider>(b);
        pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    }
    // A collider can have several fixtures. If three of them land on a floor, touching goes 1, 2,
    // 3 and only the first queues an enter; the exit waits until the count is back to 0.
    if (pair.touching++ > 0) return;
    pair.enteredStep = step_;
    Event event{Phase::Enter, key, pair.a, pair.b, pair.trigger, {}};
    // No impulse yet, because Box2D reports a begin before it solves the contact; deliver fills it
    // in.
    readContact(*contact, pair, event.data, false);
    events_.push_back(std::move(event));
}

void ContactTracker::EndContact(b2Contact* contact) {
    Key key = keyOf(colliderOf(contact->GetFixtureA()), colliderOf(contact->GetFixtureB()));
    auto it = pairs_.find(key);
    if (it == pairs_.end() || --it->second.touching > 0) return;
    Pair& pair = it->second;
    Event event{Phase::Exit, key, pair.a, pair.b, pair.trigger, {}};
    readContact(*contact, pair, event.data, false);
    // A contact destroyed while still touching has its points read above, but an exit reports
    // none. The relative velocity stays.
    event.data.contacts.clear();
    events_.push_back(std::move(event));
    pairs_.erase(it);
}

void ContactTracker::readContact(b2Contact& contact, const Pair& pair, Snapshot& out, bool withImpulse) {
    b2Fixture* fa = contact.GetFixtureA();
    bool flipped = &colliderOf(fa) != pair.a.get();
    b2Vec2 va = fa->GetBody()->GetLinearVelocity();
    b2Vec2 vb = contact.GetFixtureB()->GetBody()->GetLinearVelocity();
    out.relativeVelocity = toVector3(flipped ? vb - va : va - vb);

    const b2Manifold* manifold = contact.GetManifold();
    // Sensors have no manifold points, so a trigger pair gets the velocity and nothing more.
    if (!contact.IsTouching() || manifold->pointCount == 0) return;
    b2WorldManifold world;
    contact.GetWorldManifold(&world);
    // Box2D's normal points from fixture A to B; ours from the other collider toward pair.a.
    Vector3 normal = toVector3(flipped ? world.normal : -world.normal);
    float impulse = 0;
    for (int i = 0; i < manifold->pointCount; ++i) {
        out.contacts.push_back(ContactPoint{toVector3(world.points[i]), normal, world.separations[i]});
        // Normal impulses only, without friction: points with 2 and 3 add 5 along the normal. The
        // += on the output sums over all contacts of the pair.
        impulse += manifold->points[i].normalImpulse;
    }
    if (withImpulse) out.impulse += normal * impulse;
}

void ContactTracker::deliver(b2World& world) {
    std::vector<Key> seen;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        Key key = keyOf(colliderOf(c->GetFixtureA()), colliderOf(c->GetFixtureB()));
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        Pair& pair = it->second;
        // The first contact of a pair in this round clears the last round's data; its further
        // contacts then add to it.
        if (pair.seenStep != step_) {
            pair.seenStep = step_;
            pair.now.contacts.clear();
            pair.now.impulse = {};
            seen.push_back(key);
        }
        readContact(*c, pair, pair.now, true);
    }
    for (Event& e : events_) {
        if (e.phase != Phase::Enter) continue;
        auto it = pairs_.find(e.key);
        // A pair that has already parted again keeps the zero impulse of its enter.
        if (it != pairs_.end() && it->second.seenStep == step_) e.data.impulse = it->second.now.impulse;
    }
    for (const Key& key : seen) {
        Pair& pair = pairs_.at(key);
        // A pair that entered in this step gets its enter alone; stays begin with the next step.
        if (pair.enteredStep != step_)
            events_.push_back(Event{Phase::Stay, key, pair.a, pair.b, pair.trigger, pair.now});
    }
    ++step_;

    // Handlers may end contacts (disabling a collider): those events wait for the next delivery.
    delivering_.swap(events_);
    for (Event& e : delivering_)
        deliverOne(e);
    delivering_.clear();
}

void ContactTracker::deliverOne(Event& e) {
    if (!alive(e.a.get()) || !alive(e.b.get())) return;
    if (e.trigger) {
        send(*e.a, *e.b, e.phase, true, nullptr);
        // The first handler may have destroyed either object, so both are checked again before the
        // other side is told.
        if (alive(e.a.get()) && alive(e.b.get())) send(*e.b, *e.a, e.phase, true, nullptr);
        return;
    }
    // The event is stored as a sees it. For b the sign of -1 turns normals, velocity and impulse
    // round, so a normal of (0, 1) becomes (0, -1).
    auto seenFrom = [&](Collider& other, float sign) {
        Collision c;
        c.collider = &other;
        c.rigidbody = other.attachedRigidbody();
        c.gameObject = &other.gameObject();
        c.contacts = e.data.contacts;
        for (ContactPoint& p : c.contacts)
            p.normal *= sign;
        c.relativeVelocity = e.data.relativeVelocity * sign;
        c.impulse = e.data.impulse * sign;
        return c;
    };
    Collision forA = seenFrom(*e.b, 1);
    send(*e.a, *e.b, e.phase, false, &forA);
    if (!alive(e.a.get()) || !alive(e.b.get())) return;
    Collision forB = seenFrom(*e.a, -1);
    send(*e.b, *e.a, e.phase, false, &forB);
}

void ContactTracker::send(Collider& self, Collider& other, Phase phase, bool trigger,
                          const Collision* collision) {
    GameObject* targets[2] = {&self.gameObject(), nullptr};
    // The body's object hears of contacts on colliders below it. When the collider sits on that
    // same object the second target stays null, or its components would be called twice.
    if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != targets[0])
        targets[1] = &body->gameObject();
    for (GameObject* target : targets) {
        if (!target) continue;
        // By index, up to the count at the start: a handler may add components (not called until the next
        // contact), and none leaves the list before the end of the frame.
        const auto& components = target->components();
        for (std::size_t i = 0, n = components.size(); i < n; ++i) {
            Component* c = components[i].get();
            // Asked just before each call, since an earlier handler in this loop may have disabled
            // the component.
            if (!c->isActiveAndEnabled()) continue;
            switch (phase) {
            case Phase::Enter:
                // For a trigger the collision pointer is null, so it is dereferenced only on the
                // other branch.
                trigger ? c->onTriggerEnter(other) : c->onCollisionEnter(*collision);
                break;
            case Phase::Stay:
                trigger ? c->onTriggerStay(other) : c->onCollisionStay(*collision);
                break;
            case Phase::Exit:
                trigger ? c->onTriggerExit(other) : c->onCollisionExit(*collision);
                break;
            }
        }
    }
}

} // namespace sd
