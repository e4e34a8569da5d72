#pragma once

#include <cstdint>

namespace sd {

// How many scene objects and components the process has constructed so far. A list of them kept with Refs
// (which notice destruction) is still complete while this number stays the same.
std::uint64_t objectsCreated();

} // namespace sd
