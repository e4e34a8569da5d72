/*
 * Puts each of seven doll templates in front of an orthographic camera, renders it, saves the
 * picture and compares one pixel of the right thigh with the doll's main colour. The engine and
 * renderer are shared by all passes, while the scene is reset at the start of each. The doll is
 * posed and run for two frames before the picture is taken, because the pixel to read is worked
 * out from where the leg then is.
 */
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

using namespace sd;

namespace {

// Each doll standing in front of a camera, saved as dollN.png in the test's
// temporary folder for a look.
TEST(DollLook, EveryDollStandsInItsOwnColours) {
    Engine engine;
    RendererSettings settings;
    settings.window = {960, 540, true};
    Renderer renderer(settings);
    std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "dolls";
    std::filesystem::create_directories(folder);
    for (int id = 0; id < 7; ++id) {
        SCOPED_TRACE(id);
        engine.scenes().resetActive();
        GameObject& eye = GameObject::create("Camera");
        eye.transform().setPosition({0, 2.4f, -10});
        Camera& camera = eye.addComponent<Camera>();
        camera.orthographicSize = 3;
        camera.backgroundColor = Color::hex(0x2A3340);
        GameObject* object = instantiate("Doll/Doll" + std::to_string(id));
        ASSERT_NE(object, nullptr);
        Doll& doll = *object->getComponent<Doll>();
        doll.loadPose("NoVehicle", 0);
        engine.frame(1.f / 60);
        engine.frame(1.f / 60);
        EXPECT_EQ(doll.id, id);
        EXPECT_EQ(doll.parts.size(), 14u);

        renderer.renderFrame(engine.scenes().loaded());
        Image image = renderer.capture();
        ASSERT_FALSE(image.empty());
        EXPECT_TRUE(savePng(image, folder / ("doll" + std::to_string(id) + ".png")));
        // The middle of the right thigh, drawn in front, shows the main colour.
        Vector3 thigh = doll.getPart("RightLeg").transform().position() + Vector3{0, -0.5f, 0};
        Vector2 canvas = camera.worldToScreen(thigh);
        // Canvas coordinates are twice the 960 x 540 window on each axis, so canvas point (960,
        // 540) is read at pixel (480, 270).
        Rgba pixel = image.pixel(int(canvas.x * 0.5f), int(canvas.y * 0.5f));
        // Colour channels run from 0 to 1 and pixels from 0 to 255; 3 levels of difference are
        // allowed.
        EXPECT_NEAR(pixel.r, doll.mainColor.r * 255, 3);
        EXPECT_NEAR(pixel.g, doll.mainColor.g * 255, 3);
        EXPECT_NEAR(pixel.b, doll.mainColor.b * 255, 3);
    }
}

} // namespace
