#pragma once

#include "engine/scene/Component.h"

namespace sd {

// At start-up: asks the facade for the start-up app-open ad (shown at most once per process, else loaded).
class CheckAOA : public Component {
public:
    void start() override;
};

} // namespace sd
