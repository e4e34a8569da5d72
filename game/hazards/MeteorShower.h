#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

// A spawner high over a level that drops meteors at random points of its horizontal range while an
// attempt is running. Its timers run all the time; only the drop waits for the simulation.
class MeteorShower : public Component {
public:
    TemplateRef meteorPrefab;
    /// Horizontal spawn range relative to the shower, world units.
    float boundLeft = -20;
    float boundRight = 20;
    /// Number of independent spawn timers.
    int numSpawn = 2;

    static void reflect(Fields<MeteorShower>& f);

    void spawnMeteor();

    void start() override;
};

} // namespace sd
