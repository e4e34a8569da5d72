#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Layers.h"
#include "game/core/GameLayers.h"

#include <cstdint>

namespace sd {

// Turns a touch of the world into the choice of the prop placer under it. The ray runs along this
// object's forward direction.
class IngameRaycastProp : public Component {
public:
    /// Physics layers of the placer objects.
    LayerMask propPlacerMask = LayerMask::of({GameLayers::Placers});

    static void reflect(Fields<IngameRaycastProp>& f);

    // Chooses the placer under the last touch or click of the world.
    void InteractScreen();

    // Watches for touches and clicks that the UI did not take.
    void update() override;

private:
    Vector2 lastPress_; // canvas pixels
};

} // namespace sd
