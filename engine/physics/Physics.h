#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace sd {

class Collider;
class PhysicsWorld;

// Queries and settings on the active scene's physics world. Layer masks have bit n set for layer n.
// Queries see triggers too.
class Physics {
public:
    static constexpr std::uint32_t allLayers = 0xFFFFFFFFu;
    static constexpr float infinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity();
    static void setGravity(Vector3 g);

    // Every collider overlapping the circle, each once, in the order Box2D finds them.
    static std::vector<Collider*> overlapSphere(Vector3 centre, float radius,
                                                std::uint32_t layerMask = allLayers);
    // Whether a collider that `accept` takes overlaps the circle. `accept` is asked before the shape test and
    // the search stops at the first such collider, so a question about a few kinds of collider in a crowd
    // costs a shape test for those only.
    static bool overlapSphereAny(Vector3 centre, float radius,
                                 const std::function<bool(const Collider&)>& accept,
                                 std::uint32_t layerMask = allLayers);
    // Static colliders take up the hand moves of their transforms now rather than at the next step, so that a
    // query right after a move sees it.
    static void syncTransforms();
    // Whether the shapes of the two colliders overlap now, wherever their bodies are (Box2D makes no contact
    // between two bodies that are not simulated, so editors that place static shapes ask this instead).
    static bool overlapping(Collider& a, Collider& b);
    // The first hit of each collider along the ray, nearest first. Rays starting inside a shape miss it.
    static std::vector<RaycastHit> raycastAll(Vector3 origin, Vector3 direction, float distance = infinity,
                                              std::uint32_t layerMask = allLayers);
    static std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction, float distance = infinity,
                                             std::uint32_t layerMask = allLayers);

    // The two colliders stop (or start again) touching each other; existing contacts end at the next step.
    static void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool getIgnoreCollision(const Collider& a, const Collider& b);

    // Which layers touch, for every scene (all pairs collide at first).
    static void setLayerCollision(int a, int b, bool collide);
    static bool getLayerCollision(int a, int b);

private:
    static PhysicsWorld& world();
};

} // namespace sd
