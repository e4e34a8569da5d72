#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

// The way out of a screen that has no other: a click on its object's UIButton, or Escape (the phone's
// back key on desktop), loads the menu through the scene loader.
class BackToMenu : public Component {
public:
    static void reflect(Fields<BackToMenu>&) {}

    void goBack();

    void start() override;
    void update() override;
    void onDestroy() override;
};

} // namespace sd
