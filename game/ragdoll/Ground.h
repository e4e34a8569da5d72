#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

// Marks an object as ground for the doll's grounded test and raises dust where something hits it hard.
class Ground : public Component {
public:
    /// Whole-number impact speed (relative plus the other body's own, units per second) that raises
    /// dust; a sliding contact needs 1.25 times as much.
    float minForceToParticle = 65;

    static void reflect(Fields<Ground>&) {}

    void onCollisionEnter(const Collision& collision) override;
    void onCollisionStay(const Collision& collision) override;

private:
    void dustIfHard(const Collision& collision, float threshold);
};

} // namespace sd
