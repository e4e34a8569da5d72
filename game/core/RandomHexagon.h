#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

// A group of decorative background pieces (its direct children), scattered anew at every attempt.
class RandomHexagon : public Component {
public:
    static void reflect(Fields<RandomHexagon>&) {}

    // Every child gets a random place within the current level's bounds and a random angle.
    void Reposition();
};

} // namespace sd
