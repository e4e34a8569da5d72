/*
 * Drives the level editor through a shared fixture and checks each result twice where it matters:
 * on the live objects and in the records the editor has written. A test places objects, edits them
 * through the editor's own methods or with injected mouse and touch input, then reads the stored
 * map back. Placing an object makes it the active one, so the next delete, duplicate or rotate
 * acts on it. Overlaps, drags and handle pulls take effect as frames run, so those tests advance
 * frames before checking. Picture framing and camera clamping are tested without the editor.
 */
#include "EditorFixture.h"
#include "engine/physics/HingeJoint.h"
#include "game/editor/ScreenshotHandle.h"
#include "game/hazards/Saw.h"

#include <algorithm>

namespace sd {
namespace {

using test::EditorFixture;
using Editor = EditorFixture;

// These are kinds, not ids. A stored record keeps the kind in idClassified and the id in idObject,
// while a live ObjectChildren keeps its kind in idObject.
constexpr int groundKind = 0, rampKind = 2, blockKind = 4;

// Reads the store anew at each call, so a result taken before an edit keeps the old values.
// Deleted objects keep their slot, so in these tests the object with id n is at index n - 1.
std::vector<ObjectMapInfo> records(int map = 1) { return GameDataEditorMode::GetLevelEditorMap(map); }

TEST_F(Editor, PlacedObjectsTakeIdsInOrderAndADeletedOneStaysAsATombstone) {
    place(rampKind, {-20, 0, 0});
    place(blockKind, {0, 0, 0});
    place(rampKind, {20, 0, 0});
    ASSERT_EQ(records().size(), 3u); // each placement writes its record at once
    // DeleteItem acts on the active id. Without this line it would delete object 3, the last one
    // placed.
    editor->id_active_object = 2;
    editor->DeleteItem();
    editor->DeleteItem(); // the deleted id stays active and a second press finds nothing
    editor->SaveGame();

    std::vector<ObjectMapInfo> stored = records();
    ASSERT_EQ(stored.size(), 3u);
    // Apart from the id, a deleted record must equal a default one: its kind and position are
    // wiped, but its slot stays and keeps the later records at their index.
    ObjectMapInfo tombstone;
    tombstone.idObject = 2;
    EXPECT_EQ(stored[1], tombstone);
    EXPECT_EQ(stored[2].posObject, (Vector3{20, 0, 0}));

    editor->LoadLevelCurrent(1, "Test", 0);
    frame();
    ASSERT_EQ(editor->map_current.size(), 2u);
    EXPECT_NE(editor->objectWithId(1), nullptr);
    EXPECT_NE(editor->objectWithId(3), nullptr);
    // The next id counts the tombstone: two objects are live after the reload, yet ids 1 to 3 are
    // used up. Counting live objects would give 3, which is already taken.
    EXPECT_EQ(editor->id_next_object, 4);
    EXPECT_EQ(editor->objectWithId(3)->idObject, rampKind);
}

TEST_F(Editor, ADuplicateGoesFiveRightAndUpWithTheNextIdAndIsSelectedAndStored) {
    ObjectChildren& source = place(blockKind, {3, 4, 0});
    // Scaled after placing and without a save here, so a copy made at the default scale would fail
    // the check below.
    source.childrenScale->transform().setLocalScale({2, 1.5f, 1});
    editor->DuplicateItem();
    ObjectChildren* copy = editor->objectWithId(2);
    ASSERT_NE(copy, nullptr);
    // The offset is 5 on both axes: {3, 4} becomes {8, 9}.
    EXPECT_EQ(copy->posParent(), (Vector3{8, 9, 0}));
    EXPECT_EQ(copy->scaleObject(), (Vector3{2, 1.5f, 1}));
    EXPECT_EQ(editor->id_active_object, 2);
    EXPECT_TRUE(copy->objectCollision->isSelect);
    EXPECT_FALSE(source.objectCollision->isSelect);
    EXPECT_NE(copy->objectCollision->GetName(), source.objectCollision->GetName());
    ASSERT_EQ(records().size(), 2u);
    EXPECT_EQ(records()[1].posObject, (Vector3{8, 9, 0}));
    EXPECT_EQ(records()[1].idClassified, blockKind);
}

// RotateItem reverses the spin of a fan or saw instead of turning its body. The fan's motor goes
// from 300 to -300 and back, with quatRotateHs holding the sign. A ramp has no spin, so the press
// must leave its angle, its record and the undo history as they were.
TEST_F(Editor, RotateTurnsOnlyTheSawAndTheFan) {
    ObjectChildren& fan = place(GameEditorController::fanIndex, {0, 0, 0});
    HingeJoint* motor = fan.fanMotor();
    ASSERT_NE(motor, nullptr);
    editor->RotateItem();
    EXPECT_EQ(motor->motor().targetVelocity, -300);
    EXPECT_EQ(fan.quatRotateHs, -1);
    editor->RotateItem();
    EXPECT_EQ(motor->motor().targetVelocity, 300);

    ObjectChildren& saw = place(GameEditorController::sawIndex, {20, 0, 0});
    ASSERT_TRUE(saw.saw);
    // The starting side is read, not assumed, so the test holds for a saw that starts in either
    // direction.
    int side = saw.saw->rotateSide;
    editor->RotateItem();
    EXPECT_EQ(saw.saw->rotateSide, -side);
    EXPECT_EQ(saw.sawRotateHs, -side);

    ObjectChildren& ramp = place(rampKind, {-20, 0, 0});
    // Index 2 is the ramp, the third object placed, after the fan and the saw.
    ObjectMapInfo before = records()[2];
    editor->RotateItem();
    EXPECT_EQ(ramp.rotateParent(), Vector3{});
    EXPECT_EQ(editor->undoDepth(), 6); // three placements and three spins; the ramp's press changed nothing
    editor->SaveGame();
    EXPECT_EQ(records()[2].sawRotate, before.sawRotate);
}

TEST_F(Editor, OverlappingRampsTurnRedAndBlockPlayUntilMovedApart) {
    ObjectChildren& a = place(rampKind, {0, 0, 0});
    ObjectChildren& b = place(rampKind, {4, 1, 0});
    // The overlap flags are read after a frame has run with both ramps in place. Both ramps must
    // be marked, not just the one placed last.
    frame();
    EXPECT_TRUE(a.GetFlagCollision());
    EXPECT_TRUE(b.GetFlagCollision());
    EXPECT_EQ(a.objectCollision->spriteMask->color(), CheckCollision::overlapColor);
    EXPECT_TRUE(a.objectCollision->spriteMask->gameObject().activeSelf()); // shown though not selected
    EXPECT_FALSE(editor->canPlay());
    // The save copies the verdict into the map's own record, which can be read without opening the
    // map. Moving the ramps apart therefore needs a second save before the stored flag changes.
    editor->SaveGame();
    EXPECT_FALSE(GameDataEditorMode::GetLevelEditor()[0].canPlay);

    b.objectMove->ActiveMask(); // the save deselected everything: select b again, as a touch does
    b.parent->transform().setPosition({30, 0, 0});
    frame();
    EXPECT_FALSE(a.GetFlagCollision());
    EXPECT_FALSE(a.objectCollision->spriteMask->gameObject().activeSelf()); // not selected: hidden
    EXPECT_TRUE(b.objectCollision->spriteMask->gameObject().activeSelf());  // selected: green
    EXPECT_EQ(b.objectCollision->spriteMask->color(), CheckCollision::freeColor);
    EXPECT_TRUE(editor->canPlay());
    editor->SaveGame();
    EXPECT_TRUE(GameDataEditorMode::GetLevelEditor()[0].canPlay);
}

// No frame runs between the delete and the checks, so DeleteItem itself has to release the
// partner. Otherwise the remaining block would still be flagged and would block play.
TEST_F(Editor, DeletingOneOfAnOverlappingPairClearsTheOther) {
    ObjectChildren& a = place(blockKind, {0, 0, 0});
    place(blockKind, {1, 0, 0});
    frame();
    ASSERT_TRUE(a.GetFlagCollision());
    editor->DeleteItem();
    EXPECT_FALSE(a.GetFlagCollision());
    EXPECT_TRUE(editor->canPlay());
}

TEST_F(Editor, TheBoundingBoxOfATurnedObjectEnclosesItsTurnedCorners) {
    ObjectChildren& block = place(blockKind, {10, 5, 0}); // a 4 x 4 outline
    // The turn is set straight on the transform and no frame follows, so placeMarkers() is called
    // by hand before the bounds are read. Each corner lies 2 * sqrt(2), about 2.83, from the
    // centre, so x runs from about 7.17 to 12.83.
    block.parent->transform().setLocalEulerAngles({0, 0, 45});
    block.placeMarkers();
    float half = 2 * std::sqrt(2.f);
    EXPECT_NEAR(block.boundXmin(), 10 - half, 1e-3f);
    EXPECT_NEAR(block.boundXmax(), 10 + half, 1e-3f);
    EXPECT_NEAR(block.boundYmin(), 5 - half, 1e-3f);
    EXPECT_NEAR(block.boundYmax(), 5 + half, 1e-3f);
}

TEST_F(Editor, TheMapBoxHoldsTheOriginAndStartsAfreshWithTheNextMap) {
    // The block is 4 wide and 4 high, so it reaches from 18 to 22 and from 8 to 12. The box still
    // starts at 0 on both axes because it includes the origin.
    place(blockKind, {20, 10, 0});
    editor->BoundLevel();
    EXPECT_EQ(editor->boundXMin, 0);
    EXPECT_EQ(editor->boundYmin, 0);
    EXPECT_NEAR(editor->boundXMax, 22, 1e-4f);
    EXPECT_NEAR(editor->boundYMax, 12, 1e-4f);

    // This map is stored with an id and no objects, so its box must shrink to the origin. It has
    // to be written before it is loaded.
    LevelEditor second;
    second.id = 2;
    GameDataEditorMode::WriteLevelEditor(second);
    editor->LoadLevelCurrent(2, "", 0);
    frame();
    editor->BoundLevel();
    EXPECT_EQ(editor->boundXMax, 0);     // nothing of map 1 is left in the box
    ASSERT_EQ(editor->dolls.size(), 1u); // nor its doll
    EXPECT_TRUE(editor->dolls[0]);
}

// The size is half the view's height, so width counts after dividing by the picture's aspect. 30 x
// 15 in a square gives 30 / 2 = 15, and 10 x 40 gives 40 / 2 = 20. 40 x 10 in a picture twice as
// wide as high gives 40 / 2 / 2 = 10. An empty box falls back to 10.
TEST(ScreenshotFraming, HalfOfTheLargerSideFramesASquarePicture) {
    struct Case {
        float w, h;
        int width, height;
        float size;
    } cases[] = {
        {30, 15, 250, 250, 15}, {10, 40, 250, 250, 20}, {40, 10, 500, 250, 10}, {0, 0, 250, 250, 10}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ScreenshotHandle::sizeFor(c.w, c.h, c.width, c.height), c.size)
            << c.w << " x " << c.h;
}

TEST_F(Editor, ChoosingADollWritesTheCentreAndASaveTheDollsOwnPlace) {
    // A new doll appears at this point, so it is moved away from the origin to make the stored
    // place recognisable.
    editor->centePoint->transform().setPosition({7, 8, 0});
    editor->AddDoll(3);
    ASSERT_EQ(editor->dolls.size(), 1u);
    LevelEditor stored = GameDataEditorMode::GetLevelEditor()[0];
    EXPECT_EQ(stored.doll, ObjectDoll::Doll3);
    EXPECT_EQ(stored.posDoll, (Vector3{7, 8, 0}));
    EXPECT_EQ(stored.posCamera, (Vector3{0, 20, -10}));
    // Moving the doll's transform writes nothing. The save then takes both the doll's place and
    // the camera's x and y from it, with the camera at z -10.
    editor->doll()->transform().setPosition({-4, 6, 0});
    editor->SaveGame();
    stored = GameDataEditorMode::GetLevelEditor()[0];
    EXPECT_EQ(stored.posDoll, (Vector3{-4, 6, 0}));
    EXPECT_EQ(stored.posCamera, (Vector3{-4, 6, -10}));
    EXPECT_EQ(stored.name, "Test");
}

// SaveGame is not called in this test, so the delete, each undo and each redo must write the
// records themselves. Index 1 is the block, id 2.
TEST_F(Editor, UndoAndRedoLeaveTheFilesAsASaveWould) {
    place(rampKind, {-10, 0, 0});
    place(blockKind, {10, 0, 0});
    editor->DeleteItem();
    EXPECT_FALSE(records()[1].isExist);

    editor->Undo(); // the block is back, where it was
    ASSERT_NE(editor->objectWithId(2), nullptr);
    EXPECT_TRUE(records()[1].isExist);
    EXPECT_EQ(records()[1].posObject, (Vector3{10, 0, 0}));
    editor->Undo(); // before the block was placed
    EXPECT_EQ(editor->objectWithId(2), nullptr);
    EXPECT_FALSE(records()[1].isExist);
    EXPECT_EQ(editor->id_next_object, 3); // ids are never given twice

    // The first redo places the block again and the second deletes it again, so the end state
    // matches the one after DeleteItem.
    editor->Redo();
    editor->Redo();
    EXPECT_EQ(editor->objectWithId(2), nullptr);
    EXPECT_FALSE(records()[1].isExist);
    EXPECT_EQ(editor->redoDepth(), 0);

    editor->AddDoll(5);
    editor->Undo();
    EXPECT_EQ(editor->dollKind(), 0);
    EXPECT_EQ(GameDataEditorMode::GetLevelEditor()[0].doll, ObjectDoll::Doll0);
}

// The block at {2, 1} is gripped at {3, 1.5}, so it stays {-1, -0.5} from the finger. Releasing at
// {8, -3} leaves it at {7, -3.5}. A block that jumped to the finger would end at {8, -3}.
TEST_F(Editor, ADragKeepsTheFingersOffsetAndIsOneUndoStep) {
    ObjectChildren& block = place(blockKind, {2, 1, 0});
    editor->DisableMask(-1);
    // Counted after the placement, so the difference is the drag alone. Two moves must still add
    // one step.
    int steps = editor->undoDepth();
    mouse(true, {3, 1.5f, 0});
    mouseMove({6, -2, 0});
    mouseMove({8, -3, 0});
    mouse(false, {8, -3, 0});
    EXPECT_NEAR(block.posParent().x, 7, 0.02f);
    EXPECT_NEAR(block.posParent().y, -3.5f, 0.02f);
    EXPECT_EQ(block.posParent().z, 0);
    EXPECT_EQ(editor->id_active_object, 1);
    EXPECT_EQ(editor->undoDepth(), steps + 1);
    // The camera component may be absent here. If it exists, the release must have given zooming
    // back.
    EXPECT_TRUE(PinchAndZoom::instance == nullptr || PinchAndZoom::instance->isZoom);
}

// The press at x 0.3 lies inside both outlines, 0.3 from the centre of a and 1.2 from that of b.
// Since b was placed last, choosing the newest object would fail.
TEST_F(Editor, APressPicksTheNearerOfTwoOverlappingObjects) {
    ObjectChildren& a = place(blockKind, {0, 0, 0});
    ObjectChildren& b = place(blockKind, {1.5f, 0, 0});
    editor->DisableMask(-1);
    frame();
    mouse(true, {0.3f, 0, 0});
    mouseMove({0.3f, 5, 0});
    mouse(false, {0.3f, 5, 0});
    EXPECT_NEAR(a.posParent().y, 5, 0.02f);
    EXPECT_EQ(b.posParent().y, 0);
}

TEST_F(Editor, APressOnEmptySpaceDeselectsEverything) {
    ObjectChildren& block = place(blockKind, {0, 0, 0});
    ASSERT_TRUE(block.objectCollision->isSelect);
    // The block's outline ends at 2 on each axis, so {8, 8} misses it. Both selection flags have
    // to clear.
    mouse(true, {8, 8, 0});
    mouse(false, {8, 8, 0});
    EXPECT_FALSE(block.objectCollision->isSelect);
    EXPECT_FALSE(block.objectMove->isObjectSelect);
}

// Pulls the object's first scale handle (right edge) out or in by `frames` frames of 0.2 units each.
float pullRightHandle(EditorFixture& f, ObjectChildren& object, float direction, int frames) {
    // Selects the object and runs a frame before reading the handle, so the press lands where
    // earlier pulls have left it.
    object.ActiveMask();
    f.frame();
    Vector3 at = object.child1->transform().position();
    f.mouse(true, at);
    // Each point is measured from the press, so the pointer moves 0.2 further every frame. The
    // result depends on how many frames it moves, as the scale changes by a fixed step per frame.
    for (int i = 1; i <= frames; ++i)
        f.mouseMove(at + Vector3{direction * 0.2f * float(i), 0, 0});
    f.mouse(false, at + Vector3{direction * 0.2f * float(frames), 0, 0});
    return object.scaleObject().x;
}

// Ten frames of 0.02 take the block from 1 to 1.2 on both axes. Another 120 would reach 3.6 and
// stop at 3, and 200 inward would pass below zero and stop at 0.5.
TEST_F(Editor, ScaleHandlesStepWithinTheLimitsAndGroundOnlyStretches) {
    ObjectChildren& block = place(blockKind, {0, 0, 0});
    EXPECT_NEAR(pullRightHandle(*this, block, 1, 10), 1.2f, 1e-4f); // 0.02 a frame
    EXPECT_NEAR(block.scaleObject().y, 1.2f, 1e-4f);
    EXPECT_NEAR(pullRightHandle(*this, block, 1, 120), 3, 1e-4f);     // maxScale
    EXPECT_NEAR(pullRightHandle(*this, block, -1, 200), 0.5f, 1e-4f); // minScale

    ObjectChildren& ground = place(groundKind, {0, 10, 0});          // starts 3 long
    EXPECT_NEAR(pullRightHandle(*this, ground, 1, 10), 3.4f, 1e-4f); // 0.04 a frame, x only
    EXPECT_EQ(ground.scaleObject().y, 1);
    // 200 steps of 0.04 would take 8 off a length of 3.4. The ground has to stop while still
    // longer than 1, within one step of it.
    float shortest = pullRightHandle(*this, ground, -1, 200);
    EXPECT_GT(shortest, 1);
    EXPECT_LE(shortest, 1.04f);
}

// Twenty frames bring the scale to 1.4, so the block is 5.6 wide. With the left edge fixed at -2
// the right one is at 3.6 and the centre at 0.8. The pivot must move there and the child's offset
// return to zero, or the next turn would swing around the old centre.
TEST_F(Editor, ReleasingAScaleReCentresThePivotWithoutMovingAnything) {
    ObjectChildren& block = place(blockKind, {0, 0, 0});
    pullRightHandle(*this, block, 1, 20);
    Vector3 centre = block.childrenScale->transform().position();
    EXPECT_NEAR(centre.x, 0.8f, 1e-3f); // grew to the right, the left edge stayed
    EXPECT_NEAR(block.parentScale->transform().position().x, centre.x, 1e-4f);
    EXPECT_NEAR(block.childrenScale->transform().localPosition().x, 0, 1e-4f);
    EXPECT_NEAR(block.boundXmin(), -2, 1e-3f);
}

// The pointer circles 90 degrees in 30 frames, but the block turns at its own rate: 70 degrees a
// second for half a second is 35. The circle starts at 45 degrees because the handle sits at the
// top right of a block centred on the origin.
TEST_F(Editor, CirclingARotateHandleTurnsTheObjectThatWayAt70DegreesASecond) {
    ObjectChildren& block = place(blockKind, {0, 0, 0});
    Vector3 handle = block.child5->transform().position(); // top right
    float radius = handle.magnitude();
    mouse(true, handle);
    for (int i = 1; i <= 30; ++i) {
        float a = (45 + 3 * float(i)) * Mathf::Deg2Rad;
        mouseMove({radius * std::cos(a), radius * std::sin(a), 0});
    }
    for (int i = 0; i < 10; ++i)
        frame(); // held still: no turn
    mouse(false, {});
    EXPECT_NEAR(block.rotateParent().z, 30 * 70.f / 60, 0.5f); // counter-clockwise
}

// The limits apply to the edges of the view, so its centre stops half a view short of them: y -80
// becomes -50 + 10 = -40, and x stops at 100 less the half width w. The z passed in is replaced by
// -10. A positive zoom makes the view smaller.
TEST(CameraClamp, TheViewStaysInsideThePanArea) {
    Engine engine;
    GameObject& object = GameObject::create("Camera");
    auto& camera = object.addComponent<Camera>();
    camera.orthographicSize = 10;
    auto& pan = object.addComponent<PinchAndZoom>();
    pan.cameraMain = camera;
    pan.minXmap = -100;
    pan.maxXmap = 100;
    pan.minYmap = -50;
    pan.maxYmap = 50;
    float w = 10 * camera.aspect();
    EXPECT_EQ(pan.ClampCamera({500, 0, 3}), (Vector3{100 - w, 0, -10}));
    EXPECT_EQ(pan.ClampCamera({-500, -80, 0}), (Vector3{-100 + w, -40, -10}));
    EXPECT_EQ(pan.ClampCamera({5, 5, 0}), (Vector3{5, 5, -10}));
    pan.zoom(-500);
    EXPECT_EQ(camera.orthographicSize, pan.zoomOutMax);
    pan.zoom(500);
    EXPECT_EQ(camera.orthographicSize, pan.zoomOutMin);
}

} // namespace
} // namespace sd

namespace sd {
namespace {

// Adds the pan and zoom component to the fixture's camera, so that dragging objects and moving the
// camera compete for the same input. The pan limits are far wider than any move in these tests,
// which keeps clamping out of the results.
class EditorCamera : public test::EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        pan = &camera->gameObject().addComponent<PinchAndZoom>();
        pan->cameraMain = *camera;
        pan->minXmap = pan->minYmap = -1000;
        pan->maxXmap = pan->maxYmap = 1000;
        frame();
    }
    // Queues a touch at a world point for the next frame. Touches injected before the same frame()
    // are seen together, which is how two fingers move at once.
    void touch(TouchPhase phase, Vector3 world, int finger) {
        Input::injectTouch(phase, canvasOf(world), finger);
    }
    PinchAndZoom* pan = nullptr;
};

// The first finger grips the block {1, 0.5} from its centre, so a finger at x 5 puts the block at
// 4. Holding it switches zooming off, and the second finger must not pinch until both have lifted.
TEST_F(EditorCamera, AFingerDragsAnObjectAndASecondFingerZoomsOnlyAfterIt) {
    ObjectChildren& block = place(blockKind, {2, 1, 0});
    editor->DisableMask(-1);
    frame();
    touch(TouchPhase::Began, {3, 1.5f, 0}, 0);
    frame();
    touch(TouchPhase::Moved, {5, 1.5f, 0}, 0);
    frame();
    EXPECT_NEAR(block.posParent().x, 4, 0.02f);
    EXPECT_FALSE(pan->isZoom);

    touch(TouchPhase::Began, {-4, -4, 0}, 1);
    frame();
    touch(TouchPhase::Moved, {6, 1.5f, 0}, 0);
    touch(TouchPhase::Moved, {-8, -8, 0}, 1);
    frame();
    EXPECT_EQ(camera->orthographicSize, 10); // no pinch while the object is held
    touch(TouchPhase::Ended, {6, 1.5f, 0}, 0);
    touch(TouchPhase::Ended, {-8, -8, 0}, 1);
    frame();
    frame();
    EXPECT_TRUE(pan->isZoom);

    // The fingers go from 2 units apart to 4. A smaller orthographic size shows less of the map,
    // so the view has come closer.
    touch(TouchPhase::Began, {-1, 0, 0}, 0);
    touch(TouchPhase::Began, {1, 0, 0}, 1);
    frame();
    touch(TouchPhase::Moved, {-2, 0, 0}, 0);
    touch(TouchPhase::Moved, {2, 0, 0}, 1);
    frame();
    EXPECT_LT(camera->orthographicSize, 10); // spreading the fingers zooms in
}

// Dragging from {6, 6} to {4, 5} moves the camera the opposite way, by {2, 1}, which keeps the
// gripped point under the pointer. A press inside the block's outline belongs to the block, so the
// camera must stay where it is.
TEST_F(EditorCamera, APanKeepsThePressedPointUnderTheMouseButNotOnAnObject) {
    place(blockKind, {0, 0, 0});
    editor->DisableMask(-1);
    mouse(true, {6, 6, 0});
    mouseMove({4, 5, 0});
    mouse(false, {4, 5, 0});
    EXPECT_NEAR(camera->transform().position().x, 2, 0.02f);
    EXPECT_NEAR(camera->transform().position().y, 1, 0.02f);

    Vector3 before = camera->transform().position();
    mouse(true, {1.5f, 1.5f, 0}); // on the block
    mouseMove({0, 0, 0});
    mouse(false, {0, 0, 0});
    EXPECT_EQ(camera->transform().position(), before);
}

} // namespace
} // namespace sd
