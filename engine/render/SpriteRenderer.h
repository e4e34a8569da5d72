#pragma once

#include "engine/render/Renderable.h"

#include <cstdint>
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
    // Counted, and final so that no subclass skips the count.
    void onEnable() final { ++comingsOn_; }
    // How many times a sprite renderer of the process came on (its onEnable): while the number stays the
    // same, a sprite that was off is still off, and a recorder need not read it.
    static std::uint64_t comingsOn() { return comingsOn_; }

    static void reflect(Fields<SpriteRenderer>& f) {
        f.inherit<Renderable>()
            .field("sprite", &SpriteRenderer::sprite, "sprite library name")
            .names(NameKind::Sprite)
            .field("color", &SpriteRenderer::color)
            .field("size", &SpriteRenderer::size, "world units")
            .field("flipX", &SpriteRenderer::flipX)
            .field("flipY", &SpriteRenderer::flipY);
    }

private:
    static inline std::uint64_t comingsOn_ = 0;
};

} // namespace sd
