#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <span>
#include <vector>

namespace sd {

class IngameCamera;
class Level;

// The first look at a level: when a level's first attempt is ready, the camera starts at the level's far
// end and glides back to the doll, so the player sees what they aim at; any key, click or touch skips it.
// While it runs the follow view holds still, and it ends exactly where the follow view comes to rest, so
// the follow view takes over without a jump.
class OpeningPan : public Component {
public:
    /// Length of the pan, seconds of game time.
    float seconds = 3;
    /// Largest orthographic size of the pan's first view.
    float farSize = 24;

    struct View {
        Vector2 centre;
        float size = 0;
    };

    static void reflect(Fields<OpeningPan>& f);

    // The view at `t` (0 to 1) of a pan over `level` that ends at `end`: it starts with the level's far
    // right end (or, past a long empty stretch, its last hazard) near the view's right edge and its floor
    // (or what lies not far below the doll) low in the view, as much of its height in view as `farSize`
    // allows, and eases in and out. On its way back it keeps its height while the `hazards` it passes stay
    // near the view's middle, and moves just enough to take in one that would not. Near its end it holds
    // a view of the doll and the hazard nearest it together, where one not too wide for the doll can
    // frame both, and otherwise rises to the doll's height only in its last part.
    static View at(float t, Rect level, std::span<const Rect> hazards, View end, float aspect, float farSize);

    bool running() const { return elapsed_ >= 0; }
    void skip();

    void awake() override;
    void update() override;
    void fixedUpdate() override;

private:
    IngameCamera* ic_ = nullptr;
    // The level the pan last started for: later attempts on it go straight to the doll.
    Ref<Level> panned_;
    Rect level_;
    std::vector<Rect> hazards_;
    float elapsed_ = -1;

    View end() const;
    void show(View view);
};

} // namespace sd
