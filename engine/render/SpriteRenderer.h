#pragma once

#include "engine/render/Renderable.h"

#include <string>

namespace sd {

// Draws a named sprite centred on its object's transform, turned and scaled with it.
class SpriteRenderer : public Renderable {
public:
    std::string sprite = "white"; ///< Name in the sprite library.
    Color color = Color::white(); ///< Multiplies the sprite's pixels, alpha included.
    Vector2 size{1, 1};           ///< World units before the transform's scale.
    bool flipX = false, flipY = false;

    void draw(WorldPainter& painter) override;

    static void reflect(Fields<SpriteRenderer>& f) {
        f.inherit<Renderable>()
            .field("sprite", &SpriteRenderer::sprite, "sprite library name")
            .names(NameKind::Sprite)
            .field("color", &SpriteRenderer::color)
            .field("size", &SpriteRenderer::size, "world units")
            .field("flipX", &SpriteRenderer::flipX)
            .field("flipY", &SpriteRenderer::flipY);
    }
};

} // namespace sd
