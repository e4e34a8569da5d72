/*
 * Gives editor tests a running scene with a camera, an editor controller and a loaded map, plus
 * helpers that act as the user. SetUp builds the objects, wires them into the controller, stores
 * map 1 and loads it, then runs one frame. After that a test injects mouse input in world
 * coordinates or places objects, and each mouse helper advances one frame so that the editor can
 * react.
 */
#pragma once

#include "engine/input/Input.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/editor/CheckCollision.h"
#include "game/editor/DragObjectMove.h"
#include "game/editor/GameDataEditorMode.h"
#include "game/editor/GameEditorController.h"
#include "game/editor/ObjectChildren.h"
#include "game/editor/PinchAndZoom.h"
#include "support/FreshPlayerData.h"

#include <gtest/gtest.h>
#include <string>

namespace sd::test {

// The editor with the game's own object and doll templates, an open map 1, and a camera of half height 10 at
// the origin.
class EditorFixture : public ::testing::Test {
public:
    void SetUp() override {
        Input::reset();
        GameObject& cameraObject = GameObject::create("Main Camera");
        cameraObject.setTag("MainCamera");
        cameraObject.transform().setPosition({0, 0, -10});
        camera = &cameraObject.addComponent<Camera>();
        camera->orthographicSize = 10;
        GameObject& root = GameObject::create("Editor");
        GameObject& level = GameObject::create("Level", &root.transform());
        GameObject& centre = GameObject::create("Centre", &root.transform());
        editor = &root.addComponent<GameEditorController>();
        editor->levelParent = level;
        editor->centePoint = centre;
        editor->mainCamera = cameraObject;
        // Pushed in number order, so a list index equals the number in the template's name, from
        // Editor/Object0 to Editor/Object15.
        for (int i = 0; i < 16; ++i)
            editor->items.push_back(TemplateRef{"Editor/Object" + std::to_string(i)});
        for (int i = 0; i < 7; ++i)
            editor->list_doll.push_back(TemplateRef{"Editor/Doll" + std::to_string(i)});
        LevelEditor map;
        map.id = 1;
        map.name = "Test";
        // The index entry is stored before the load, so map 1 already exists when the controller
        // opens it.
        GameDataEditorMode::WriteLevelEditor(map);
        editor->LoadLevelCurrent(1, "Test", 0);
        cameraObject.transform().setPosition({0, 0, -10}); // the map put it at its stored place
        frame();
    }

public:
    // One frame of 1/60 s.
    void frame() {
        Input::beginFrame();
        engine.frame(1.f / 60);
    }
    Vector2 canvasOf(Vector3 world) const { return camera->worldToScreen(world); }
    void mouse(bool down, Vector3 world) {
        // The pointer moves first, so the button changes state with the cursor already at that
        // point.
        Input::injectMouseMove(canvasOf(world));
        Input::injectMouseButton(0, down, canvasOf(world));
        frame();
    }
    void mouseMove(Vector3 world) {
        Input::injectMouseMove(canvasOf(world));
        frame();
    }

    // Places an object of `kind` and moves it to `at`.
    ObjectChildren& place(int kind, Vector3 at = {}) {
        // Creating an object raises id_next_object, so the new one has the id just below it. The
        // position goes to its parent, which carries the whole editor object.
        editor->CreatItem(kind);
        ObjectChildren* object = editor->objectWithId(editor->id_next_object - 1);
        EXPECT_NE(object, nullptr);
        object->parent->transform().setPosition(at);
        return *object;
    }

    Engine engine;
    test::FreshPlayerData player;
    // Neither pointer owns anything: both components belong to scene objects made in SetUp.
    Camera* camera = nullptr;
    GameEditorController* editor = nullptr;
};

} // namespace sd::test
