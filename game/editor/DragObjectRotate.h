#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

class DragObjectMove;

// A rotate handle: while grabbed it turns the object about the pivot at `degreesPerSecond` in the sense in
// which the pointer circles the pivot, for as long as the pointer keeps moving.
class DragObjectRotate : public Component {
public:
    static constexpr float degreesPerSecond = 70;
    /// A pointer that moved less than this in a frame turns nothing, world units.
    static constexpr float minimumMove = 0.1f;

    /// The object that turns.
    Ref<GameObject> obj;
    /// The centre of the turn.
    Ref<GameObject> pivot;
    /// The object's drag handler, switched off while the handle is held.
    Ref<DragObjectMove> objectMove;
    Vector3 mousePos, posOld, posNew;
    bool isDrag = false;

    static void reflect(Fields<DragObjectRotate>& f);

    void OnMouse1();
    void OnMouse2();
    void OnMouse3();
    void update() override;
};

} // namespace sd
