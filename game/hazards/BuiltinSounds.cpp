/*
 * Looks a resource name up in a small fixed table and returns its clip name, so "Bounce" gives
 * "bounce"; other names come back unchanged.
 */
#include "game/hazards/BuiltinSounds.h"

#include <array>
#include <utility>

namespace sd {

std::string loadBuiltinSound(std::string_view resourceName) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 2> clips{{
        {"SawActive", "saw"},
        {"Bounce", "bounce"},
    }};
    for (const auto& [resource, clip] : clips)
        if (resource == resourceName) return std::string(clip);
    return std::string(resourceName);
}

} // namespace sd
