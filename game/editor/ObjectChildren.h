#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "game/core/GameTypes.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <utility>

namespace sd {

class CheckCollision;
class DragObjectMove;
class HingeJoint;
class Saw;
struct ObjectMapInfo;

// Ties the parts of one editor object (or of the editor doll) together: the root that moves and turns, the
// scale pivot and the scaled part, the handle points, the corner markers, an optional saw and fan. Knows
// the object's id in its map and its kind, shows its selection, and turns it into a stored record and back.
class ObjectChildren : public Component {
public:
    Ref<DragObjectMove> objectMove;
    Ref<CheckCollision> objectCollision;
    /// Which of position, rotation and size the object has.
    ObjectMap objectMap = ObjectMap::NONE_SCALE_ROTATE;
    /// The root: its world position is the object's position, its local Euler angles its rotation.
    Ref<GameObject> parent;
    /// The scale pivot, which the scale gesture re-centres.
    Ref<GameObject> parentScale;
    /// Scale handles 1-4 and rotate handles 5-6.
    Ref<GameObject> child1, child2, child3, child4, child5, child6;
    /// The part whose local scale is the object's size.
    Ref<GameObject> childrenScale;
    Ref<Saw> saw;
    /// Markers at the corners of the outline, for the bounding box.
    Ref<GameObject> corner1, corner2, corner3, corner4;
    /// Id in the map (0 for the editor doll) and template index (-1 for the editor doll).
    int idObjectInMap = 0;
    int idObject = 0;
    /// The saw's spin direction and the fan's spin factor, as stored.
    int sawRotateHs = 1;
    int quatRotateHs = 1;

    static void reflect(Fields<ObjectChildren>& f);

    void ActiveMask();
    void DisableMask();
    void ActiveScaleRotateObject();
    bool GetFlagCollision() const;
    // Subscribes `action` (keyed by `owner`) to the drag handler's OnClickObject, or removes it.
    void EventOnclick(const void* owner, std::function<void(int)> action, bool assgin);
    // The same with OnClick.
    void EventClickObject(const void* owner, std::function<void(int)> action, bool assgin);

    Vector3 posParent() const;
    Vector3 rotateParent() const;
    Vector3 posParentScale() const;
    Vector3 posChild1() const;
    Vector3 posChild2() const;
    Vector3 posChild3() const;
    Vector3 posChild4() const;
    Vector3 posChild5() const;
    Vector3 posChild6() const;
    Vector3 scaleObject() const;

    void SetTransformNoneScaleRotate(Vector3 pos_parent, int sawHs, int quatHs);
    void SetTransformOnlyScale(Vector3 pos_parent, Vector3 pos_parent1, Vector3 pos1, Vector3 pos2,
                               Vector3 pos3, Vector3 pos4, Vector3 scale, int sawHs, int quatHs);
    void SetTranformOnlyRotate(Vector3 pos_parent, Vector3 rotate_parent, Vector3 pos_parent1, Vector3 pos5,
                               Vector3 pos6);
    void SetTransformBothScaleRotate(Vector3 pos_parent, Vector3 rotate_parent, Vector3 pos_parent1,
                                     Vector3 pos1, Vector3 pos2, Vector3 pos3, Vector3 pos4, Vector3 pos5,
                                     Vector3 pos6, Vector3 scale);
    // Copies the record's ids in crosswise and calls the restorer of the record's mode.
    void restore(const ObjectMapInfo& record);
    // Puts the handles and corner markers on their anchors again (after a restore or a move by hand).
    void placeMarkers();

    void RotateSaw();
    void SetRotateSaw(int side);
    void RotateQuat();
    void SetRotateQuat(int side);
    // The fan motor: the first hinge joint on this object or below; null for anything that is no fan.
    HingeJoint* fanMotor() const;

    float boundXmin() const;
    float boundXmax() const;
    float boundYmin() const;
    float boundYmax() const;

private:
    void restorePivotAndHandles(Vector3 pos_parent1,
                                std::initializer_list<std::pair<GameObject*, Vector3>> handles);
    // x min, x max, y min, y max of the corner markers.
    std::array<float, 4> bounds() const;
};

} // namespace sd
