#pragma once

#include "engine/physics/Joint.h"

namespace sd {

// Holds this body rigidly to the connected body or the world (b2WeldJoint).
class FixedJoint : public Joint {
public:
    static void reflect(Fields<FixedJoint>& f);

protected:
    b2Joint* create(b2World& world, const Frames& frames) override;
};

} // namespace sd
