#include "app/lib/Application.h"

#include "engine/scene/Engine.h"

namespace sd {

int runApplication(int, char**) {
    Engine engine;
    engine.run(10);
    return 0;
}

} // namespace sd
