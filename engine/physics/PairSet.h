#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace sd {

// A set of id pairs asked of on every new contact pair of every step: open addressing with linear probing,
// kept at most half full, so a lookup is one multiply and a probe or two. Removal shifts back the entries
// after the hole, leaving no markers behind. Pair {0, 0} is the empty slot, so ids start at 1.
class PairSet {
public:
    using Pair = std::pair<std::uint64_t, std::uint64_t>;

    bool contains(Pair p) const { return !slots_.empty() && slots_[probe(p)] == p; }
    bool empty() const { return used_ == 0; }
    std::size_t size() const { return used_; }

    // False when the pair was there already.
    bool insert(Pair p) {
        if (2 * (used_ + 1) > slots_.size()) grow();
        Pair& s = slots_[probe(p)];
        if (s == p) return false;
        s = p;
        ++used_;
        return true;
    }

    // False when the pair was not there.
    bool erase(Pair p) {
        if (slots_.empty()) return false;
        std::size_t hole = probe(p);
        if (slots_[hole] != p) return false;
        slots_[hole] = empty_;
        --used_;
        // Entries after the hole that could not sit in their home slot move back into it.
        for (std::size_t i = next(hole); slots_[i] != empty_; i = next(i)) {
            std::size_t home = homeOf(slots_[i]);
            bool homeInGap = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
            if (homeInGap) {
                slots_[hole] = slots_[i];
                slots_[i] = empty_;
                hole = i;
            }
        }
        return true;
    }

private:
    static constexpr Pair empty_{0, 0};
    std::size_t homeOf(Pair p) const {
        std::uint64_t h = (p.first * 0x9E3779B97F4A7C15ull) ^ (p.second * 0xC2B2AE3D27D4EB4Full);
        return std::size_t(h >> 32) & (slots_.size() - 1);
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }
    // The pair's slot, or the empty one where it would go.
    std::size_t probe(Pair p) const {
        std::size_t i = homeOf(p);
        while (slots_[i] != empty_ && slots_[i] != p)
            i = next(i);
        return i;
    }
    void grow() {
        std::vector<Pair> old(slots_.empty() ? 64 : slots_.size() * 2, empty_);
        old.swap(slots_);
        for (const Pair& p : old)
            if (p != empty_) slots_[probe(p)] = p;
    }
    std::vector<Pair> slots_;
    std::size_t used_ = 0;
};

} // namespace sd
