#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

// Sets the physics step to 1/60 s whenever it is enabled and when it first runs.
class SetTimeFixedTime : public Component {
public:
    static void reflect(Fields<SetTimeFixedTime>&) {}
    void onEnable() override;
    void start() override;
};

} // namespace sd
