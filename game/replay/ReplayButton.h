#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string>

namespace sd {

// Binds its object's UIButton to one operation of the replay player by name: "open", "close", "togglePlay",
// "speed" (with `value`), "biggestHit", "camera", "savePicture", "saveGif", "gifStart", "gifEnd". An unknown
// name is logged and the button does nothing.
class ReplayButton : public Component {
public:
    /// Name of the operation a click runs.
    std::string operation;
    /// The speed of a "speed" button.
    float value = 1;

    static void reflect(Fields<ReplayButton>& f);
    static bool knows(const std::string& name);

    void run();

    void start() override;
    void onDestroy() override;
};

} // namespace sd
