#pragma once

#include "engine/physics/PairSet.h"

#include <array>
#include <box2d/b2_world_callbacks.h>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sd {

class Collider;

// Decides which fixture pairs may touch: the layer collision matrix (32 layers, shared by every world;
// Box2D's own filter bits are only 16 wide) and the collider pairs told to ignore each other.
class CollisionFilter : public b2ContactFilter {
public:
    static constexpr int layerCount = 32;

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    void ignore(const Collider& a, const Collider& b, bool ignore);
    bool isIgnored(const Collider& a, const Collider& b) const;
    // Drops the pairs of a collider that goes away.
    void forget(const Collider& c);

    // Out-of-range layers are ignored by the setter and read as colliding.
    static void setLayerCollision(int a, int b, bool collide);
    static bool layerCollision(int a, int b);

private:
    using Key = PairSet::Pair;
    static Key keyOf(const Collider& a, const Collider& b);

    // Every doll adds the pairs of its own parts, and each new contact pair asks. The partners of each
    // collider let one that goes away drop its pairs without a look at everyone else's.
    PairSet ignored_;
    std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> partners_;
};

} // namespace sd
