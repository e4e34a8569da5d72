#pragma once

#include "game/hazards/Explosive.h"

namespace sd {

// A falling rock that explodes, with a burst of its own, on the first thing it touches.
class Meteor : public Explosive {
public:
    static void reflect(Fields<Meteor>& f) { f.inherit<Explosive>(); }

    void onCollisionEnter(const Collision& collision) override;
};

} // namespace sd
