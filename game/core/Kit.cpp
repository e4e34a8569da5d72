/*
 * Moves a kit between two ways of being fixed to the doll. Attach parents it to the named part as
 * a kinematic body; StartSimulate gives up that parent for a fixed joint to the part's body and
 * lets physics move the kit. Both find the part by name and only log when there is none.
 */
#include "game/core/Kit.h"

#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"

namespace sd {

SD_COMPONENT(Kit);

void Kit::reflect(Fields<Kit>& f) {
    f.inherit<InstantiateObject>()
        .field("canUse", &Kit::canUse, "offered in the shop")
        .field("useCount", &Kit::useCount, "uses left")
        .field("partToAttach", &Kit::partToAttach, "name of the doll part that carries the kit")
        .field("localAttachPosition", &Kit::localAttachPosition, "position on that part, world units");
}

void Kit::awake() { rigidbody = Ref<Rigidbody>(getComponent<Rigidbody>()); }

int Kit::useKit() { return 0; }

void Kit::Attach(Doll& d) {
    DollPart* part = d.findPart(partToAttach);
    if (!part) {
        Log::warn("Kit '{}' names no part of the doll: '{}'", itemName, partToAttach);
        return;
    }
    // Parented first, because the rotation and position set next are relative to the part.
    transform().setParent(&part->transform(), false);
    transform().setLocalRotation(Quaternion::identity());
    transform().setLocalPosition(localAttachPosition);
    // Posed, the kit rides on the part; it becomes a body of its own at the launch.
    if (rigidbody) rigidbody->setIsKinematic(true);
}

void Kit::StartSimulate(Doll& d) {
    DollPart* part = d.findPart(partToAttach);
    if (!part) {
        Log::warn("Kit '{}' names no part of the doll: '{}'", itemName, partToAttach);
        return;
    }
    // Leaves the part before the joint is made, so from here only the joint ties the two together.
    transform().setParent(nullptr, true);
    FixedJoint& joint = gameObject().addComponent<FixedJoint>();
    joint.setConnectedBody(part->getComponent<Rigidbody>());
    joint_ = Ref<FixedJoint>(joint);
    if (rigidbody) rigidbody->setIsKinematic(false);
}

void Kit::Detach() {
    // Does nothing without a joint, so it may be called before the launch or twice.
    if (joint_) GameObject::destroy(*joint_);
    joint_.reset();
}

} // namespace sd
