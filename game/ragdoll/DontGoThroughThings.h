#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Layers.h"

#include <cstdint>

namespace sd {

class Collider;
class Rigidbody;

// Stops a fast body from passing through thin ground between two physics steps: when it moved further than
// its smallest half-size since the last step, a ray along the move puts it back in front of what it crossed.
class DontGoThroughThings : public Component {
public:
    /// Kept for templates that set it; triggers are always told.
    bool sendTriggerMessage = false;
    /// Physics layers guarded against.
    LayerMask layerMask = Physics::allLayers;
    /// Share of the smallest half-size kept as a gap when the body is put back.
    float skinWidth = 0.1f;
    float minimumExtent = 0;
    float partialExtent = 0;
    float sqrMinimumExtent = 0;
    Vector3 previousPosition;
    Ref<Rigidbody> myRigidbody;
    Ref<Collider> myCollider;

    static void reflect(Fields<DontGoThroughThings>& f) {
        f.field("layerMask", &DontGoThroughThings::layerMask, "layer bits")
            .field("skinWidth", &DontGoThroughThings::skinWidth, "share of the smallest half-size");
    }

    void start() override;
    void fixedUpdate() override;
};

} // namespace sd
