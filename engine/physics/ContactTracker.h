#pragma once

#include "engine/physics/Collision.h"
#include "engine/scene/Object.h"

#include <box2d/b2_world_callbacks.h>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class b2World;

namespace sd {

class Collider;

// Turns Box2D's fixture contacts into enter / stay / exit per collider pair. Box2D reports contacts while
// its world is locked, so the listener only records; deliver() hands everything out after the step.
class ContactTracker : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Adds a stay for every pair still touching that did not begin this step, then calls the handlers
    // of both colliders' objects (and of their bodies' objects) in the order things happened.
    void deliver(b2World& world);

private:
    enum class Phase { Enter, Stay, Exit };
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>()(k.first * 31 + k.second);
        }
    };
    // Seen from collider a: normals point from b toward a, velocity and impulse are a's.
    struct Snapshot {
        std::vector<ContactPoint> contacts;
        Vector3 relativeVelocity;
        Vector3 impulse;
    };
    struct Pair {
        Ref<Collider> a, b;
        bool trigger = false;
        int touching = 0; // fixture contacts currently touching
        std::uint64_t enteredStep = 0;
        std::uint64_t seenStep = 0;
        Snapshot now;
    };
    struct Event {
        Phase phase;
        Key key;
        Ref<Collider> a, b;
        bool trigger;
        Snapshot data;
    };

    static Key keyOf(const Collider& a, const Collider& b);
    // Adds the contact's points, as seen from `pair.a`, to `out`.
    static void readContact(b2Contact& contact, const Pair& pair, Snapshot& out, bool withImpulse);
    void deliverOne(Event& event);
    static void send(Collider& self, Collider& other, Phase phase, bool trigger, const Collision* collision);

    std::unordered_map<Key, Pair, KeyHash> pairs_;
    std::vector<Event> events_;
    std::vector<Event> delivering_;
    std::uint64_t step_ = 1;
};

} // namespace sd
