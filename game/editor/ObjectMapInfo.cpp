/*
 * Takes a snapshot of an editor object for storage, the counterpart of ObjectChildren::restore.
 */
#include "game/editor/ObjectMapInfo.h"

#include "game/editor/ObjectChildren.h"

namespace sd {

// Copies every transform field whatever the mode, so absent handles are stored as zero and an
// absent scaled part as one.
void ObjectMapInfo::SetTransformObject(const ObjectChildren& children) {
    posObject = children.posParent();
    rotObject = children.rotateParent();
    posParent = children.posParentScale();
    posChild1 = children.posChild1();
    posChild2 = children.posChild2();
    posChild3 = children.posChild3();
    posChild4 = children.posChild4();
    posChild5 = children.posChild5();
    posChild6 = children.posChild6();
    scaleObject = children.scaleObject();
    sawRotate = children.sawRotateHs;
    quatRotate = children.quatRotateHs;
}

} // namespace sd
