/*
 * Makes a Box2D weld joint from the frames that Joint works out, with the connected body as A and
 * this one as B.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/Box2dConvert.h"
#include "engine/scene/ComponentRegistry.h"

#include <box2d/b2_weld_joint.h>
#include <box2d/b2_world.h>

namespace sd {

SD_COMPONENT(FixedJoint);

void FixedJoint::reflect(Fields<FixedJoint>& f) { f.inherit<Joint>(); }

b2Joint* FixedJoint::create(b2World& world, const Frames& frames) {
    b2WeldJointDef def;
    def.bodyA = frames.connected;
    def.bodyB = frames.own;
    def.localAnchorA = toB2(frames.connectedAnchor);
    def.localAnchorB = toB2(frames.ownAnchor);
    // The weld holds the bodies at this relative angle.
    def.referenceAngle = frames.referenceAngle;
    def.collideConnected = enableCollision();
    return world.CreateJoint(&def);
}

} // namespace sd
