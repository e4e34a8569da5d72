#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

namespace sd {
namespace detail {

// Where a cast target lies in objects of one dynamic type, or `noCast`.
struct CastSlot {
    static constexpr std::ptrdiff_t noCast = std::numeric_limits<std::ptrdiff_t>::min();
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = noCast;
};

// Open addressing over the type's address, kept at most half full.
class CastTable {
public:
    const CastSlot* find(const std::type_info* type) const {
        for (std::size_t i = home(type);; i = next(i)) {
            if (slots_[i].type == type) return &slots_[i];
            if (!slots_[i].type) return nullptr;
        }
    }
    void add(CastSlot slot) {
        if (2 * (used_ + 1) > slots_.size()) {
            std::vector<CastSlot> old(slots_.size() * 2);
            old.swap(slots_);
            for (const CastSlot& s : old)
                if (s.type) place(s);
        }
        place(slot);
        ++used_;
    }

private:
    std::size_t home(const std::type_info* t) const {
        return (reinterpret_cast<std::uintptr_t>(t) >> 4) & (slots_.size() - 1);
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }
    void place(CastSlot slot) {
        std::size_t i = home(slot.type);
        while (slots_[i].type)
            i = next(i);
        slots_[i] = slot;
    }
    std::vector<CastSlot> slots_ = std::vector<CastSlot>(16);
    std::size_t used_ = 0;
};

} // namespace detail

// dynamic_cast from a component to T, remembered per dynamic type. Lookups ask it of every component an
// object holds, and a cast that fails walks the class chain comparing type names; the outcome (null, or
// where T lies in the object) is the same for every object of one most-derived type. That holds without
// virtual bases, which no component has: with them a part-built object lays out unlike a whole one.
template <typename T, typename Base> T* componentCast(Base* c) {
    if (!c) return nullptr;
    thread_local detail::CastTable table;
    const std::type_info* type = &typeid(*c);
    if (const detail::CastSlot* s = table.find(type))
        return s->offset == detail::CastSlot::noCast ? nullptr
                                                     : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + s->offset);
    T* cast = dynamic_cast<T*>(c);
    table.add({type, cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c) : detail::CastSlot::noCast});
    return cast;
}

} // namespace sd
