/*
 * Builds a doll with one kinematic part called Chest and a separate object carrying a Kit, then
 * takes the kit through attach, launch and detach. One test follows that whole sequence on a
 * matching part. The other renames the wanted part so that the lookup fails, and expects a log
 * message and an unchanged kit.
 */
#include "game/core/Kit.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "game/ragdoll/Doll.h"
#include "support/Frame.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

class KitTest : public ::testing::Test {
protected:
    // Must stay ahead of doll and kit: members are initialised in declaration order, and those two
    // initialisers create game objects.
    Engine engine;
    Doll& doll = makeDoll();
    Kit& kit = makeKit();

    Doll& makeDoll() {
        GameObject& root = GameObject::create("Doll");
        root.transform().setPosition({5, 2, 0});
        GameObject& chest = GameObject::create("Chest", &root.transform());
        chest.transform().setLocalPosition({0, 1, 0});
        chest.addComponent<Rigidbody>().setIsKinematic(true);
        chest.addComponent<BoxCollider>();
        return root.addComponent<Doll>();
    }
    Kit& makeKit() {
        GameObject& object = GameObject::create("Bomb");
        object.addComponent<Rigidbody>();
        object.addComponent<BoxCollider>();
        Kit& k = object.addComponent<Kit>();
        k.partToAttach = "Chest";
        k.localAttachPosition = {0.5f, 0, 0};
        return k;
    }
    Transform& chest() { return *doll.transform().find("Chest"); }
};

TEST_F(KitTest, AttachedItRidesOnThePartAndAtTheLaunchHangsOnItByAJoint) {
    kit.Attach(doll);
    EXPECT_EQ(kit.transform().parent(), &chest());
    EXPECT_EQ(kit.transform().localPosition(), (Vector3{0.5f, 0, 0}));
    EXPECT_TRUE(kit.rigidbody->isKinematic());

    kit.StartSimulate(doll);
    EXPECT_EQ(kit.transform().parent(), nullptr);
    // The launch unparents the kit without moving it: root (5, 2) plus chest (0, 1) plus attach
    // offset (0.5, 0) gives (5.5, 3).
    EXPECT_EQ(kit.transform().position(), (Vector3{5.5f, 3, 0}));
    FixedJoint* joint = kit.getComponent<FixedJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connectedBody(), chest().gameObject().getComponent<Rigidbody>());
    EXPECT_FALSE(kit.rigidbody->isKinematic());
    EXPECT_EQ(kit.useKit(), 0);

    kit.Detach();
    // The joint is looked for only after a frame, so its removal may be deferred until then.
    engine.frame(frame);
    EXPECT_EQ(kit.getComponent<FixedJoint>(), nullptr);
}

TEST_F(KitTest, AKitNamingNoPartOfTheDollStaysWhereItIs) {
    kit.partToAttach = "Tail";
    LogCapture log;
    kit.Attach(doll);
    kit.StartSimulate(doll);
    EXPECT_EQ(kit.transform().parent(), nullptr);
    EXPECT_EQ(kit.getComponent<FixedJoint>(), nullptr);
    EXPECT_TRUE(log.contains("Tail"));
}

} // namespace
} // namespace sd
