#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <cstdint>

namespace sd {

// Turns a touch of the world into the choice of the prop placer under it. The ray runs along this
// object's forward direction.
class IngameRaycastProp : public Component {
public:
    /// Physics layers of the placer objects.
    std::uint32_t propPlacerMask = 1u << 9;

    static void reflect(Fields<IngameRaycastProp>& f);

    // Bound to the UI toolkit's touch or click on the world.
    void InteractScreen();
};

} // namespace sd
