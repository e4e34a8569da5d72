/*
 * Gives one editor object a single face: its parts can be read one by one, put back from a stored
 * record, and shown as selected or spinning. ObjectMapInfo reads through the getters, where a
 * missing part yields a neutral value; restore goes the other way, choosing a setter by the
 * record's mode and then placing the markers again. The bounding box is taken from the corner
 * markers, so it follows an edit only once they have been placed.
 */
#include "game/editor/ObjectChildren.h"

#include "engine/physics/HingeJoint.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/editor/CheckCollision.h"
#include "game/editor/DragObjectMove.h"
#include "game/editor/DragObjectScale.h"
#include "game/editor/ObjectMapInfo.h"
#include "game/hazards/Saw.h"

#include <algorithm>
#include <limits>

namespace sd {

SD_COMPONENT(ObjectChildren);

namespace {

// An unset part reads as zero, so an object that lacks this handle can still be recorded.
Vector3 localPositionOf(const Ref<GameObject>& part) {
    return part ? part->transform().localPosition() : Vector3{};
}

// A null part is skipped, which lets the setters pass handles without checking them first.
void setLocalPosition(GameObject* part, Vector3 position) {
    if (part) part->transform().setLocalPosition(position);
}

// Target speed at a spin factor of 1; a factor of -1 gives -300.
constexpr float fanSpeed = 300;
constexpr float fanForce = 30000;

// Changes a copy of the joint's motor, so nothing takes effect until setMotor hands it back. The
// motor is switched on even for a target of 0.
void driveMotor(HingeJoint& hinge, float targetVelocity) {
    JointMotor motor = hinge.motor();
    motor.targetVelocity = targetVelocity;
    motor.force = fanForce;
    motor.freeSpin = false;
    hinge.setMotor(motor);
    hinge.setUseMotor(true);
}

} // namespace

void ObjectChildren::reflect(Fields<ObjectChildren>& f) {
    f.field("objectMove", &ObjectChildren::objectMove)
        .field("objectCollision", &ObjectChildren::objectCollision)
        .field("objectMap", &ObjectChildren::objectMap, "which of position, rotation and size it has")
        .field("parent", &ObjectChildren::parent, "the root that moves and turns")
        .field("parentScale", &ObjectChildren::parentScale, "the scale pivot")
        .field("child1", &ObjectChildren::child1, "scale handle")
        .field("child2", &ObjectChildren::child2, "scale handle")
        .field("child3", &ObjectChildren::child3, "scale handle")
        .field("child4", &ObjectChildren::child4, "scale handle")
        .field("child5", &ObjectChildren::child5, "rotate handle")
        .field("child6", &ObjectChildren::child6, "rotate handle")
        .field("childrenScale", &ObjectChildren::childrenScale, "the part whose scale is the size")
        .field("saw", &ObjectChildren::saw)
        .field("corner1", &ObjectChildren::corner1, "outline corner marker")
        .field("corner2", &ObjectChildren::corner2, "outline corner marker")
        .field("corner3", &ObjectChildren::corner3, "outline corner marker")
        .field("corner4", &ObjectChildren::corner4, "outline corner marker")
        .field("idObjectInMap", &ObjectChildren::idObjectInMap, "id in the map; 0 for the doll")
        .field("idObject", &ObjectChildren::idObject, "template index; -1 for the doll")
        .field("sawRotateHs", &ObjectChildren::sawRotateHs, "saw spin direction, by its sign")
        .field("quatRotateHs", &ObjectChildren::quatRotateHs, "fan spin factor");
}

void ObjectChildren::ActiveMask() {
    if (objectCollision && objectCollision->spriteMask)
        objectCollision->spriteMask->gameObject().setActive(true);
    if (objectMove) {
        objectMove->SetScaleRotateObject(true);
        objectMove->SetCorner(true);
    }
    // Runs whether or not objectMove is set, because the markers are found through the scale
    // handle's component instead.
    placeMarkers();
}

// The overlap state decides only what happens to the sprite; the handles and corners are switched
// off in either case.
void ObjectChildren::DisableMask() {
    // The sprite stays while the object overlaps another, in the overlap colour.
    if (objectCollision) {
        if (objectCollision->isStillCollison())
            objectCollision->CollisionMask();
        else
            objectCollision->NonCollisionMask(false);
    }
    if (objectMove) {
        objectMove->SetScaleRotateObject(false);
        objectMove->SetCorner(false);
    }
}

void ObjectChildren::ActiveScaleRotateObject() {
    if (objectMove) objectMove->SetScaleRotateObject(true);
}

// An object without a collision part counts as not overlapping.
bool ObjectChildren::GetFlagCollision() const {
    return objectCollision && objectCollision->isStillCollison();
}

// The owner pointer is the key, so a removal must pass the same one as the subscription; `action`
// is ignored then and may be empty. Without a drag handler the call does nothing, and the caller
// is not told.
void ObjectChildren::EventOnclick(const void* owner, std::function<void(int)> action, bool assgin) {
    if (!objectMove) return;
    if (assgin)
        objectMove->OnClickObject.add(owner, std::move(action));
    else
        objectMove->OnClickObject.remove(owner);
}

// This event is separate from OnClickObject: an owner subscribed to both has to be removed from
// both.
void ObjectChildren::EventClickObject(const void* owner, std::function<void(int)> action, bool assgin) {
    if (!objectMove) return;
    if (assgin)
        objectMove->OnClick.add(owner, std::move(action));
    else
        objectMove->OnClick.remove(owner);
}

// World space, unlike the pivot and handle getters; the setters write it back with setPosition, so
// a stored position returns to the same place.
Vector3 ObjectChildren::posParent() const { return parent ? parent->transform().position() : Vector3{}; }
Vector3 ObjectChildren::rotateParent() const {
    return parent ? parent->transform().localEulerAngles() : Vector3{};
}
Vector3 ObjectChildren::posParentScale() const { return localPositionOf(parentScale); }
Vector3 ObjectChildren::posChild1() const { return localPositionOf(child1); }
Vector3 ObjectChildren::posChild2() const { return localPositionOf(child2); }
Vector3 ObjectChildren::posChild3() const { return localPositionOf(child3); }
Vector3 ObjectChildren::posChild4() const { return localPositionOf(child4); }
Vector3 ObjectChildren::posChild5() const { return localPositionOf(child5); }
Vector3 ObjectChildren::posChild6() const { return localPositionOf(child6); }
// Falls back to one instead of zero, since a scale of zero would collapse whatever it is applied
// to.
Vector3 ObjectChildren::scaleObject() const {
    return childrenScale ? childrenScale->transform().localScale() : Vector3::one();
}

// Each setter lists only the handles its mode uses, and the others stay where they are. The
// positions are local to each part's own parent, so moving the root beforehand does not alter
// them.
void ObjectChildren::restorePivotAndHandles(Vector3 pos_parent1,
                                            std::initializer_list<std::pair<GameObject*, Vector3>> handles) {
    setLocalPosition(parentScale.get(), pos_parent1);
    for (auto [handle, position] : handles)
        setLocalPosition(handle, position);
}

// For objects that can only be moved: rotation, size, pivot and handles keep the values the object
// already has.
void ObjectChildren::SetTransformNoneScaleRotate(Vector3 pos_parent, int sawHs, int quatHs) {
    if (parent) parent->transform().setPosition(pos_parent);
    // Both factors are kept even when there is no saw or fan, because SetTransformObject stores
    // them from these fields and the two SetRotate methods do not write them.
    sawRotateHs = sawHs;
    quatRotateHs = quatHs;
    SetRotateSaw(sawHs);
    SetRotateQuat(quatRotateHs);
}

void ObjectChildren::SetTransformOnlyScale(Vector3 pos_parent, Vector3 pos_parent1, Vector3 pos1,
                                           Vector3 pos2, Vector3 pos3, Vector3 pos4, Vector3 scale, int sawHs,
                                           int quatHs) {
    if (parent) parent->transform().setPosition(pos_parent);
    restorePivotAndHandles(
        pos_parent1,
        {{child1.get(), pos1}, {child2.get(), pos2}, {child3.get(), pos3}, {child4.get(), pos4}});
    if (childrenScale) childrenScale->transform().setLocalScale(scale);
    sawRotateHs = sawHs;
    quatRotateHs = quatHs;
    SetRotateSaw(sawHs);
    SetRotateQuat(quatRotateHs);
}

// Takes no size and no spin values, so childrenScale, sawRotateHs and quatRotateHs stay unchanged.
void ObjectChildren::SetTranformOnlyRotate(Vector3 pos_parent, Vector3 rotate_parent, Vector3 pos_parent1,
                                           Vector3 pos5, Vector3 pos6) {
    if (parent) {
        parent->transform().setPosition(pos_parent);
        parent->transform().setLocalEulerAngles(rotate_parent);
    }
    restorePivotAndHandles(pos_parent1, {{child5.get(), pos5}, {child6.get(), pos6}});
}

void ObjectChildren::SetTransformBothScaleRotate(Vector3 pos_parent, Vector3 rotate_parent,
                                                 Vector3 pos_parent1, Vector3 pos1, Vector3 pos2,
                                                 Vector3 pos3, Vector3 pos4, Vector3 pos5, Vector3 pos6,
                                                 Vector3 scale) {
    if (parent) {
        parent->transform().setPosition(pos_parent);
        parent->transform().setLocalEulerAngles(rotate_parent);
    }
    restorePivotAndHandles(pos_parent1, {{child1.get(), pos1},
                                         {child2.get(), pos2},
                                         {child3.get(), pos3},
                                         {child4.get(), pos4},
                                         {child5.get(), pos5},
                                         {child6.get(), pos6}});
    if (childrenScale) childrenScale->transform().setLocalScale(scale);
}

// The id names cross over: a record with idObject 3 and idClassified 7 gives idObjectInMap 3 and
// idObject 7. The mode is read from the record, and the object's own objectMap is neither
// consulted nor changed.
void ObjectChildren::restore(const ObjectMapInfo& r) {
    idObjectInMap = r.idObject;
    idObject = r.idClassified;
    switch (r.objectmap) {
    case ObjectMap::NONE_SCALE_ROTATE:
        SetTransformNoneScaleRotate(r.posObject, r.sawRotate, r.quatRotate);
        break;
    case ObjectMap::ONLY_SCALE:
        SetTransformOnlyScale(r.posObject, r.posParent, r.posChild1, r.posChild2, r.posChild3, r.posChild4,
                              r.scaleObject, r.sawRotate, r.quatRotate);
        break;
    case ObjectMap::ONLY_ROTATE:
        SetTranformOnlyRotate(r.posObject, r.rotObject, r.posParent, r.posChild5, r.posChild6);
        break;
    case ObjectMap::BOTH_SCALE_ROTATE:
        SetTransformBothScaleRotate(r.posObject, r.rotObject, r.posParent, r.posChild1, r.posChild2,
                                    r.posChild3, r.posChild4, r.posChild5, r.posChild6, r.scaleObject);
        break;
    }
    // Has to come last, since the setters above have just changed the transforms that the markers
    // follow.
    placeMarkers();
}

void ObjectChildren::placeMarkers() {
    if (auto* handle = gameObject().getComponentInChildren<DragObjectScale>(true)) handle->SetPoistion();
}

// The saw itself is the source of the direction, and the field is copied from it so that the next
// record stores the new side: 1 becomes -1 in both.
void ObjectChildren::RotateSaw() {
    if (!saw) return;
    saw->rotateSide = -saw->rotateSide;
    sawRotateHs = saw->rotateSide;
    Log::debug("{}", sawRotateHs);
}

// Leaves sawRotateHs alone; a caller that wants the side stored must set the field too.
void ObjectChildren::SetRotateSaw(int side) {
    if (saw) saw->rotateSide = side;
}

HingeJoint* ObjectChildren::fanMotor() const { return gameObject().getComponentInChildren<HingeJoint>(true); }

// The direction is read off the motor's present target: 300 becomes -300, while 0 or less becomes
// 300. The stored factor changes sign alongside, so 1 becomes -1, which SetRotateQuat turns into
// the same -300 on a restore. Without a hinge the factor is left as it was.
void ObjectChildren::RotateQuat() {
    HingeJoint* hinge = fanMotor();
    if (!hinge) return;
    driveMotor(*hinge, hinge->motor().targetVelocity > 0 ? -fanSpeed : fanSpeed);
    quatRotateHs = -quatRotateHs;
}

// Multiplies the factor by the base speed, so -1 gives -300 and 0 gives a target of 0. Does not
// write quatRotateHs.
void ObjectChildren::SetRotateQuat(int side) {
    HingeJoint* hinge = fanMotor();
    if (!hinge) return;
    driveMotor(*hinge, float(side) * fanSpeed);
    Log::debug("He so quat{}", side);
}

std::array<float, 4> ObjectChildren::bounds() const {
    constexpr float huge = std::numeric_limits<float>::max();
    // Starts inside out, so the first marker replaces all four values. Markers at (1, 2) and (4,
    // -1) give {1, 4, -1, 2}.
    std::array<float, 4> box{huge, -huge, huge, -huge};
    bool any = false;
    for (const Ref<GameObject>& corner : {corner1, corner2, corner3, corner4}) {
        if (!corner) continue;
        Vector3 p = corner->transform().position();
        box = {std::min(box[0], p.x), std::max(box[1], p.x), std::min(box[2], p.y), std::max(box[3], p.y)};
        any = true;
    }
    if (any) return box;
    // With no marker set, the box shrinks to the root's position: a root at (5, 3) gives {5, 5, 3,
    // 3}.
    Vector3 p = posParent();
    return {p.x, p.x, p.y, p.y};
}

// Each of these four getters works the box out afresh, so the result reflects the markers' present
// positions; the indices follow the order x min, x max, y min, y max.
float ObjectChildren::boundXmin() const { return bounds()[0]; }
float ObjectChildren::boundXmax() const { return bounds()[1]; }
float ObjectChildren::boundYmin() const { return bounds()[2]; }
float ObjectChildren::boundYmax() const { return bounds()[3]; }

} // namespace sd
