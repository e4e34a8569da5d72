#pragma once

#include "engine/scene/PointerMap.h"

#include <cstddef>
#include <limits>
#include <typeinfo>

namespace sd {

// dynamic_cast from a component to T, remembered per dynamic type. Lookups ask it of every component an
// object holds, and a cast that fails walks the class chain comparing type names; the outcome (null, or
// where T lies in the object) is the same for every object of one most-derived type. That holds without
// virtual bases, which no component has: with them a part-built object lays out unlike a whole one.
template <typename T, typename Base> T* componentCast(Base* c) {
    constexpr std::ptrdiff_t noCast = std::numeric_limits<std::ptrdiff_t>::min();
    if (!c) return nullptr;
    // Where T lies in objects of each dynamic type met so far, or noCast.
    thread_local PointerMap<std::type_info, std::ptrdiff_t> offsets;
    auto [offset, isNew] = offsets.tryEmplace(&typeid(*c));
    if (!isNew) return offset == noCast ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    T* cast = dynamic_cast<T*>(c);
    offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c) : noCast;
    return cast;
}

} // namespace sd
