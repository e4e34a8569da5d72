/*
 * Answers Box2D's question whether two fixtures may touch, first by the layers of their objects
 * and then by a set of ignored collider pairs. The layer matrix is one static table shared by all
 * filters, while the ignored pairs belong to each filter. Those pairs are kept twice, as ordered
 * id pairs for quick lookup and as partner lists per collider for quick removal, and both must
 * change together.
 */
#include "engine/physics/CollisionFilter.h"

#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"

#include <box2d/b2_fixture.h>

namespace sd {
namespace {

// Row a holds one bit for each layer b, all set at first, so everything collides until told
// otherwise.
std::array<std::uint32_t, CollisionFilter::layerCount>& matrix() {
    static std::array<std::uint32_t, CollisionFilter::layerCount> rows = [] {
        std::array<std::uint32_t, CollisionFilter::layerCount> all;
        all.fill(0xFFFFFFFFu);
        return all;
    }();
    return rows;
}

bool validLayer(int layer) { return layer >= 0 && layer < CollisionFilter::layerCount; }

} // namespace

bool CollisionFilter::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    auto* a = reinterpret_cast<Collider*>(fa->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider*>(fb->GetUserData().pointer);
    if (!layerCollision(a->gameObject().layer(), b->gameObject().layer())) return false;
    return ignored_.empty() || !isIgnored(*a, *b);
}

CollisionFilter::Key CollisionFilter::keyOf(const Collider& a, const Collider& b) {
    auto x = a.instanceId(), y = b.instanceId();
    return x < y ? Key{x, y} : Key{y, x};
}

void CollisionFilter::ignore(const Collider& a, const Collider& b, bool ignore) {
    Key key = keyOf(a, b);
    if (ignore) {
        // A repeated ignore stops here, so the partner lists get no duplicate entries.
        if (!ignored_.insert(key)) return;
        partners_[key.first].push_back(key.second);
        partners_[key.second].push_back(key.first);
    } else if (ignored_.erase(key)) {
        std::erase(partners_[key.first], key.second);
        std::erase(partners_[key.second], key.first);
    }
}

bool CollisionFilter::isIgnored(const Collider& a, const Collider& b) const {
    return ignored_.contains(keyOf(a, b));
}

void CollisionFilter::forget(const Collider& c) {
    auto it = partners_.find(c.instanceId());
    if (it == partners_.end()) return;
    std::uint64_t id = it->first;
    for (std::uint64_t other : it->second) {
        ignored_.erase(id < other ? Key{id, other} : Key{other, id});
        // Erasing from this list while the loop walks it would invalidate the iteration.
        if (other == id) continue; // a collider told to ignore itself
        if (auto back = partners_.find(other); back != partners_.end()) std::erase(back->second, id);
    }
    partners_.erase(it);
}

void CollisionFilter::setLayerCollision(int a, int b, bool collide) {
    if (!validLayer(a) || !validLayer(b)) {
        Log::warn("Physics: layer collision {}-{} ignored, layers are 0..{}", a, b, layerCount - 1);
        return;
    }
    // Both halves are written to keep the matrix symmetric: for layers 3 and 5, bit 5 of row 3 and
    // bit 3 of row 5.
    auto bitA = 1u << a, bitB = 1u << b;
    if (collide) {
        matrix()[std::size_t(a)] |= bitB;
        matrix()[std::size_t(b)] |= bitA;
    } else {
        matrix()[std::size_t(a)] &= ~bitB;
        matrix()[std::size_t(b)] &= ~bitA;
    }
}

bool CollisionFilter::layerCollision(int a, int b) {
    if (!validLayer(a) || !validLayer(b)) return true;
    return (matrix()[std::size_t(a)] >> b) & 1u;
}

} // namespace sd
