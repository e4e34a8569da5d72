#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

class UILabel;
class UISprite;

// The keyboard's power bar: hold Space and the power swings 0 → 1 → 0 every `swingTime` seconds; releasing
// launches with the power of that moment. R starts the attempt over (except while simulating, where R is
// the controller's kit key), Escape pauses and resumes.
class LaunchKey : public Component {
public:
    /// Seconds of one full swing of the power, up and back down.
    float swingTime = 1.2f;
    Ref<UILabel> powerLabel;
    /// Its horizontal fill shows the power.
    Ref<UISprite> powerFill;

    static void reflect(Fields<LaunchKey>& f);
    // The power after holding for `heldSeconds`: a triangle wave from 0 up to 1 and back.
    static float powerAt(float heldSeconds, float swingTime);

    void update() override;

private:
    void show(float power);

    bool holding_ = false;
    float heldSeconds_ = 0;
};

} // namespace sd
