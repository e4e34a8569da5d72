#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <optional>

namespace sd {

class GameController;
class UISprite;

// The launch control: while the dismount button (or Space) is held the fill swings between empty and full;
// releasing launches the doll with the fill of that moment as its power. Also shows the reset button ten
// seconds into a flight and the ready button of the prop view.
class PowerBar : public Component {
public:
    /// Fill per second of a swing: one sweep from empty to full takes 1 / 1.8 seconds.
    static constexpr float swingSpeed = 1.8f;
    /// Game seconds after a launch before the reset button appears.
    static constexpr float resetDelay = 10;

    /// Filled sprite whose fill amount is the bar's value.
    Ref<UISprite> imageSprite;
    /// The dismount button is held.
    bool down = false;
    /// Direction of the swing, +1 or -1; 0 before the first swing.
    int side = 0;
    Ref<GameObject> dismount;
    Ref<GameObject> reset;
    Ref<GameObject> ready;
    Ref<GameController> gc;

    static void reflect(Fields<PowerBar>& f);

    float Value() const;
    void setValue(float value); // clamped to [0, 1]

    void prepare();
    void propsplacing();
    void simulating();
    void dismountDown();
    void dismountUp();
    void resetDismount();
    void readyDismount();
    void ShowReset();
    // Lets go of the dismount button without a launch: a pause or another screen took the release.
    void endHold();

    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void bindButtons();
    void readSpaceKey();

    // Game time at which the reset button appears; a timestamp rather than a routine, so hiding the HUD
    // during a pause does not lose it.
    std::optional<float> resetDue_;
};

} // namespace sd
