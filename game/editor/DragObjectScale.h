#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <vector>

namespace sd {

class DragObjectMove;

// A scale handle: while grabbed, every frame in which the pointer moved more than 0.1 units the object grows
// (pointer moving away from the pivot) or shrinks by one step, about `pivot`, which stays where it is. It
// also places all handles and corner markers of the object on their anchors.
class DragObjectScale : public Component {
public:
    static constexpr float minimumMove = 0.1f;
    static constexpr float step = 0.02f;
    static constexpr float groundStep = 0.04f;

    /// Size limits of an object that is not a ground piece.
    float minScale = 0.5f;
    float maxScale = 3;
    /// The part that scales, the scale pivot node and the object's centre reference.
    Ref<GameObject> obj, objParent, objOriginal;
    /// The point that stays fixed while this handle scales.
    Ref<GameObject> pivot;
    Ref<DragObjectMove> objectMove;
    /// Scale handles and the anchors they sit on, index by index; the same for the rotate handles and the
    /// corner markers.
    std::vector<Ref<GameObject>> pointScalePoint, positionScaleGameObject;
    std::vector<Ref<GameObject>> pointRotatePoint, positionRotatePoint;
    std::vector<Ref<GameObject>> pointCorner, positionCorner;
    /// A ground piece stretches along one axis only (x when isScaleX) and never down to 1.
    bool isGround = false;
    bool isScaleX = false;
    Vector3 posOld, posNew;
    /// From the pivot to this handle, taken at each press (the object may have turned since the last).
    Vector3 directScaleUp;
    bool isDrag = false;
    bool isBeingHeld = false;

    static void reflect(Fields<DragObjectScale>& f);

    void SetPosScaleRotate();
    void SetPositionCorner();
    void SetPoistion();

    void OnMouse1();
    void OnMouse2();
    void OnMouse3();
    void start() override;
    void update() override;

private:
    // One step of the size; false when a ground piece would shrink to 1 or below.
    bool scaleOneStep(bool outward);
};

} // namespace sd
