/*
 * Gives render tests an engine, a 960 x 540 renderer and short builders for cameras, sprites and
 * draw requests. A test makes a camera and sprites, calls frame() to render the loaded scenes and
 * read the picture back, then looks up pixels with at() or atCanvas() and compares them with
 * near(). The draw builders take and return values, so they can be nested in one expression.
 */
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteDefinition.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"

#include <cmath>
#include <gtest/gtest.h>

namespace sd::test {

// A headless engine and renderer. The output is half the canvas size, so every canvas position maps to
// half its value in output pixels.
class RenderFixture : public ::testing::Test {
protected:
    // The bytes are 32, 64 and 96, close to 0.125, 0.25 and 0.375, which blend expectations can
    // use directly.
    static constexpr Color background = Color::hex(0x204060);

    // Declared before the renderer, so it is built first and destroyed last.
    Engine engine;
    Renderer renderer{settings()};

    static RendererSettings settings() {
        RendererSettings s;
        s.window = {960, 540, true};
        return s;
    }

    // Size is half the view height: 5 shows 10 units over 1080 canvas pixels, or 108 pixels a
    // unit.
    Camera& makeCamera(float size = 5, Vector3 position = {0, 0, -10}) {
        GameObject& object = GameObject::create("Camera");
        object.transform().setPosition(position);
        Camera& camera = object.addComponent<Camera>();
        camera.orthographicSize = size;
        camera.backgroundColor = background;
        return camera;
    }

    // The position is set in world space even under a parent; use setLocalPosition afterwards for
    // an offset from the parent.
    SpriteRenderer& makeSprite(const char* name, Vector3 position, Vector2 size, Color color,
                               Transform* parent = nullptr) {
        GameObject& object = GameObject::create(name, parent);
        object.transform().setPosition(position);
        SpriteRenderer& sprite = object.addComponent<SpriteRenderer>();
        sprite.setSize(size);
        sprite.setColor(color);
        return sprite;
    }

    Image frame() {
        renderer.renderFrame(engine.scenes().loaded());
        return renderer.capture();
    }

    // The output pixel under a point of the world, seen by `camera`.
    static Rgba at(const Image& image, const Camera& camera, Vector2 world) {
        Vector2 canvas = camera.worldToScreen(world);
        return atCanvas(image, canvas);
    }
    static Rgba atCanvas(const Image& image, Vector2 canvas) {
        // Two neighbouring canvas coordinates share an output pixel: x = 290 and 291 both read
        // column 145.
        return image.pixel(int(std::floor(canvas.x * 0.5f)), int(std::floor(canvas.y * 0.5f)));
    }
};

// A 64 x 64 white box with a black frame `outlineWidth` wide, sliced 16 pixels in from each edge.
inline SpriteDefinition framedBox(float outlineWidth = 8) {
    SpriteDefinition framed;
    framed.width = framed.height = 64;
    framed.border = 16;
    SpriteShape box;
    box.fill = Color::white();
    box.outline = Color::black();
    box.outlineWidth = outlineWidth;
    framed.shapes = {box};
    return framed;
}

// Compares bytes, 3 levels apart at most by default, and ignores alpha, which needs its own check.
inline bool near(Rgba a, Color b, int tolerance = 3) {
    Rgba e = Rgba::from(b);
    return std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance &&
           std::abs(a.b - e.b) <= tolerance;
}

inline SpriteDraw spriteDraw(std::string_view sprite, Rect rect, Color color = Color::white()) {
    SpriteDraw d;
    d.sprite = sprite;
    d.rect = rect;
    d.color = color;
    return d;
}

inline SpriteDraw filled(SpriteDraw d, FillMethod fill, float amount, bool inverted = false) {
    d.fill = fill;
    d.fillAmount = amount;
    d.fillInverted = inverted;
    return d;
}

inline TextDraw textDraw(std::string_view text, Rect rect, float fontSize, Color color) {
    TextDraw d;
    d.text = text;
    d.rect = rect;
    d.fontSize = fontSize;
    d.color = color;
    return d;
}

inline TextDraw outlined(TextDraw d, Color outline, float width) {
    d.bold = true;
    d.outline = outline;
    d.outlineWidth = width;
    return d;
}

} // namespace sd::test

namespace sd {
// Prints pixels readably in failure messages.
inline std::ostream& operator<<(std::ostream& out, const Rgba& p) {
    // The casts make channels print as numbers, not characters.
    return out << "rgba(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}
} // namespace sd
