#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <functional>

namespace sd {

class GameController;
class Prop;

// A marked spot of a level that holds at most one prop of the player's choice.
class PropPlacer : public Component {
public:
    Ref<Prop> currentProp;
    /// Taken on creation.
    Ref<GameController> gameController;

    static void reflect(Fields<PropPlacer>& f);

    // Opens the item list on props for this placer; the choice comes back through GameController::placeProp.
    void Choose();
    // Empties the placer, then puts `p` (when given) on it.
    void PlaceProp(Prop* p);
    void RemoveProp();
    // Replaces the current prop by a fresh, unfired copy of the same item.
    void ResetProp();
    void Show();
    void Hide();

    // How Choose opens the item list; set by the in-game item list when it exists.
    static std::function<void(PropPlacer&)>& chooseHandler();

    void awake() override;

private:
    // The placer's "+" marker: shown while it holds no prop, so it never covers one.
    void showMarker(bool shown);
};

} // namespace sd
