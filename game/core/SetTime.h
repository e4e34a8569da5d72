#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

// Sets the time scale to 0.1 when its object is created.
class SetTime : public Component {
public:
    static void reflect(Fields<SetTime>&) {}
    void awake() override;
};

} // namespace sd
