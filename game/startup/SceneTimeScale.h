#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

// Sets the time scale when its scene starts. The scene loader slows time to 0.1 while it loads and leaves
// the new scene to set the speed it needs; a scene without a controller of its own says it here.
class SceneTimeScale : public Component {
public:
    /// Time scale from the scene's start on; 1 is normal speed.
    float timeScale = 1;

    static void reflect(Fields<SceneTimeScale>& f) {
        f.field("timeScale", &SceneTimeScale::timeScale, "time scale from the scene's start on");
    }
    void start() override;
};

} // namespace sd
