#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UISpace.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"
#include "ui/FakeCanvas.h"

#include <gtest/gtest.h>
#include <string>

namespace sd::test {

// An engine, an empty scene and helpers that build widgets and drive frames like a player would.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() { Input::reset(); }
    ~UiFixture() override { Input::reset(); }

    // A widget of `size` at a UI-space local position (origin at the canvas centre, y up).
    template <typename W = UIWidget>
    W& widget(std::string name, Vector2 size, Vector2 position = {}, Transform* parent = nullptr) {
        GameObject& o = GameObject::create(std::move(name), parent);
        o.transform().setLocalPosition(Vector3(position));
        W& w = o.addComponent<W>();
        w.size = size;
        return w;
    }

    UISystem& ui() { return engine.scenes().active().system<UISystem>(); }

    void frame(float dt = 1.f / 60.f) {
        Input::beginFrame();
        engine.frame(dt);
    }
    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i)
            frame(dt);
    }
    // A finger down at `from`, moved to `to` in `steps` frames, and lifted there; positions in canvas pixels.
    void swipe(Vector2 from, Vector2 to, int steps = 1, int finger = 0) {
        Input::injectTouch(TouchPhase::Began, from, finger);
        frame();
        for (int i = 1; i <= steps; ++i) {
            Input::injectTouch(TouchPhase::Moved, from + (to - from) * (float(i) / float(steps)), finger);
            frame();
        }
        Input::injectTouch(TouchPhase::Ended, to, finger);
        frame();
    }
    void tap(Vector2 at, int finger = 0) {
        Input::injectTouch(TouchPhase::Began, at, finger);
        frame();
        Input::injectTouch(TouchPhase::Ended, at, finger);
        frame();
    }
    static Vector2 canvasPoint(Vector2 ui) { return UISpace::toCanvas(ui); }

    Engine engine;
    FakeCanvas canvas;
};

} // namespace sd::test
