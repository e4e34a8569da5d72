/*
 * Runs every placeable kind through two tests, one for its editor object and one for the object
 * that is built from a saved map. The table of kinds holds the expectations, and each entry
 * becomes a test parameter. The first test places the kind and inspects handles, volume and
 * markers. The second saves the placed object as a map record, lets PrefabMap build it, and
 * compares behaviour and size with the editor object, which is still in the scene.
 */
#include "EditorFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/platform/Log.h"
#include "game/editor/PrefabMap.h"
#include "game/hazards/ArrowTurret.h"
#include "game/hazards/BounceWhenHit.h"
#include "game/hazards/Explosive.h"
#include "game/hazards/Piston.h"
#include "game/hazards/Saw.h"
#include "game/ragdoll/Ground.h"

namespace sd {
namespace {

using test::EditorFixture;

// The behaviour expected of a play template. Wall and Ball have no component of their own to look
// for: they must be solid and must not count as Ground, and Ball is also measured.
enum class Plays { Ground, Wall, Ball, Saw, Barrel, Bounce, Fan, Piston, Turret };

struct Kind {
    int index;
    ObjectMap mode;
    Plays plays;
};

// Every placeable kind: its editor mode and what its play template does in the game.
constexpr Kind kinds[] = {
    {0, ObjectMap::BOTH_SCALE_ROTATE, Plays::Ground}, {1, ObjectMap::ONLY_ROTATE, Plays::Ground},
    {2, ObjectMap::BOTH_SCALE_ROTATE, Plays::Ground}, {3, ObjectMap::BOTH_SCALE_ROTATE, Plays::Ground},
    {4, ObjectMap::BOTH_SCALE_ROTATE, Plays::Ground}, {5, ObjectMap::ONLY_SCALE, Plays::Ball},
    {6, ObjectMap::ONLY_SCALE, Plays::Saw},           {7, ObjectMap::BOTH_SCALE_ROTATE, Plays::Ground},
    {8, ObjectMap::BOTH_SCALE_ROTATE, Plays::Wall},   {9, ObjectMap::NONE_SCALE_ROTATE, Plays::Barrel},
    {10, ObjectMap::ONLY_ROTATE, Plays::Bounce},      {11, ObjectMap::NONE_SCALE_ROTATE, Plays::Fan},
    {12, ObjectMap::ONLY_ROTATE, Plays::Bounce},      {13, ObjectMap::ONLY_ROTATE, Plays::Piston},
    {14, ObjectMap::ONLY_SCALE, Plays::Wall},         {15, ObjectMap::ONLY_ROTATE, Plays::Turret},
};

// Joins the editor scene with a test parameter, so each kind starts from a newly built editor and
// map.
class EditorTemplates : public EditorFixture, public ::testing::WithParamInterface<Kind> {};

// One collider that is not a trigger is enough; an object without colliders is not solid.
bool hasSolidCollider(const GameObject& object) {
    for (Collider* c : object.getComponentsInChildren<Collider>(true))
        if (!c->isTrigger()) return true;
    return false;
}

// The editor object of each kind has its mode's handles, a trigger volume with its own tracker name, a
// selection sprite and corner markers.
TEST_P(EditorTemplates, PlacesWithTheHandlesOfItsMode) {
    const Kind kind = GetParam();
    {
        ObjectChildren& object = place(kind.index, {0, 0, 0});
        EXPECT_EQ(object.objectMap, kind.mode);
        // The combined mode satisfies both conditions and NONE_SCALE_ROTATE neither. Kind 9, for
        // example, must still have all six handles, but every one inactive.
        bool scales = kind.mode == ObjectMap::ONLY_SCALE || kind.mode == ObjectMap::BOTH_SCALE_ROTATE;
        bool turns = kind.mode == ObjectMap::ONLY_ROTATE || kind.mode == ObjectMap::BOTH_SCALE_ROTATE;
        for (const Ref<GameObject>& handle : {object.child1, object.child2, object.child3, object.child4}) {
            ASSERT_TRUE(handle);
            EXPECT_EQ(handle->activeSelf(), scales);
        }
        for (const Ref<GameObject>& handle : {object.child5, object.child6}) {
            ASSERT_TRUE(handle);
            EXPECT_EQ(handle->activeSelf(), turns);
        }
        ASSERT_TRUE(object.objectCollision);
        Collider* volume = object.objectCollision->gameObject().getComponent<Collider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger());
        // The brackets keep ids apart: "<1>" does not occur inside "<12>".
        EXPECT_NE(object.objectCollision->GetName().find(fmt::format("<{}>", object.idObjectInMap)),
                  std::string::npos);
        EXPECT_TRUE(object.objectCollision->spriteMask);
        EXPECT_TRUE(object.corner1 && object.corner2 && object.corner3 && object.corner4);
        // Comparing two truth values checks both directions: the saw kind must have a saw and
        // every other kind must not. The fan motor below is checked the same way.
        EXPECT_EQ(kind.index == GameEditorController::sawIndex, bool(object.saw));
        EXPECT_EQ(kind.index == GameEditorController::fanIndex, object.fanMotor() != nullptr);
    }
}

// Each play template is solid and does what its kind does in the game; the plain pieces come out of a map
// as large as they were drawn in the editor (the ground piece's factor 30 and the ball's 5 included).
TEST_P(EditorTemplates, PlaysLikeTheGameAtTheEditorsSize) {
    const Kind kind = GetParam();
    GameObject& builder = GameObject::create("PrefabMap");
    auto& prefabMap = builder.addComponent<PrefabMap>();
    ObjectChildren& object = place(kind.index, {0, 50, 0});
    // An uneven stretch shows whether width and height each survive the trip through the map. It
    // has to come before the record takes the object's transforms.
    if (kind.index == 0) object.childrenScale->transform().setLocalScale({3, 1.5f, 1});
    ObjectMapInfo record;
    record.idObject = object.idObjectInMap;
    record.idClassified = kind.index;
    record.isExist = true;
    record.objectmap = object.objectMap;
    record.SetTransformObject(object);
    // Replaces the object list of map 1 with this single record, so exactly one built object is
    // expected below.
    GameDataEditorMode::WriteLevelEditorMapData({record}, 1);
    prefabMap.LoadPrefabInMap(1);
    for (int i = 0; i < 3; ++i)
        frame(); // bodies take their scale at a step
    ASSERT_EQ(prefabMap.maps.size(), 1u);
    {
        GameObject& played = *prefabMap.maps[0];
        EXPECT_TRUE(hasSolidCollider(played));
        // A piston's head is something to land on, as the game's own piston is.
        bool restsLikeGround = kind.plays == Plays::Ground || kind.plays == Plays::Piston;
        // Also fails when a kind that is not meant to be stood on, such as a saw or a wall,
        // carries a Ground.
        EXPECT_EQ(played.getComponentInChildren<Ground>(true) != nullptr, restsLikeGround);
        switch (kind.plays) {
        case Plays::Saw:
            EXPECT_NE(played.getComponentInChildren<Saw>(true), nullptr);
            break;
        case Plays::Barrel:
            EXPECT_NE(played.getComponentInChildren<Explosive>(true), nullptr);
            break;
        case Plays::Bounce:
            EXPECT_NE(played.getComponentInChildren<BounceWhenHit>(true), nullptr);
            break;
        case Plays::Fan:
            EXPECT_NE(played.getComponentInChildren<HingeJoint>(true), nullptr);
            break;
        case Plays::Piston:
            EXPECT_NE(played.getComponentInChildren<Piston>(true), nullptr);
            break;
        case Plays::Turret:
            EXPECT_NE(played.getComponentInChildren<ArrowTurret>(true), nullptr);
            break;
        default:
            break;
        }
        // Only the plain pieces are measured: kinds 0 to 5 and 7. The others end here.
        if (kind.plays != Plays::Ground && kind.plays != Plays::Ball) return;
        // The editor's trigger volume stands for the drawn size. Width and height are compared but
        // not position, with a tolerance of 0.05 units.
        Rect drawn = object.objectCollision->gameObject().getComponent<Collider>()->bounds();
        Rect built = played.getComponentInChildren<Collider>(true)->bounds();
        EXPECT_NEAR(built.width, drawn.width, 0.05f);
        EXPECT_NEAR(built.height, drawn.height, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorTemplates, ::testing::ValuesIn(kinds),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             // Test names must be unique and made of letters, digits or
                             // underscores, so a new entry in the table needs an index of its own.
                             return "Kind" + std::to_string(info.param.index);
                         });

} // namespace
} // namespace sd
