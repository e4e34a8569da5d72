#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

class Doll;

// A trigger that drops the game to a tenth of its speed for 40 real seconds, once, on its first visitor.
class SlowTimeOnHit : public Component {
public:
    bool slowing = false;
    /// Kept for the scenes that set it; not used.
    Ref<Doll> menuDummy;

    static void reflect(Fields<SlowTimeOnHit>& f);

    void onTriggerEnter(Collider& other) override;
};

} // namespace sd
