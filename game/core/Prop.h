#pragma once

#include "game/core/InstantiateObject.h"

namespace sd {

// A hazard the player may put on a prop placer before the launch (turret, blade launcher, glove, vent).
class Prop : public InstantiateObject {
public:
    static void reflect(Fields<Prop>& f) { f.inherit<InstantiateObject>(); }
};

} // namespace sd
