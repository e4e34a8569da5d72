#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace sd {

// A map from pointers to small values, for tables asked on hot paths (some rebuilt every frame): open
// addressing, kept at most half full; clear keeps the room, so rebuilding allocates nothing once it has
// grown.
template <typename Key, typename Value> class PointerMap {
public:
    void clear() {
        for (Slot& s : slots_)
            s = Slot{};
        used_ = 0;
    }
    // The value for `key`, default-made when new, and whether it is.
    std::pair<Value&, bool> tryEmplace(const Key* key) {
        if (2 * (used_ + 1) > slots_.size()) grow();
        Slot& s = slots_[probe(key)];
        bool inserted = !s.key;
        if (inserted) {
            s.key = key;
            ++used_;
        }
        return {s.value, inserted};
    }
    bool contains(const Key* key) const { return !slots_.empty() && slots_[probe(key)].key; }
    // The value for a key known to be in the map.
    const Value& at(const Key* key) const { return slots_[probe(key)].value; }
    std::size_t size() const { return used_; }

private:
    struct Slot {
        const Key* key = nullptr;
        Value value{};
    };
    // The key's slot, or the empty one where it would go.
    std::size_t probe(const Key* key) const {
        std::size_t mask = slots_.size() - 1;
        std::size_t i =
            std::size_t((reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (slots_[i].key && slots_[i].key != key)
            i = (i + 1) & mask;
        return i;
    }
    void grow() {
        std::vector<Slot> old(slots_.empty() ? 64 : slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.key) slots_[probe(s.key)] = s;
    }
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

} // namespace sd
