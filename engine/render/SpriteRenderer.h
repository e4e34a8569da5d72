#pragma once

#include "engine/render/Renderable.h"

#include <cstdint>
#include <string>
#include <utility>

namespace sd {

// Draws a named sprite centred on its object's transform, turned and scaled with it. Its look changes only
// through the setters, which raise lookStamp().
class SpriteRenderer : public Renderable {
public:
    /// Name in the sprite library.
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string name) { setLook(sprite_, std::move(name)); }
    /// Multiplies the sprite's pixels, alpha included.
    Color color() const { return color_; }
    void setColor(Color color) { setLook(color_, color); }
    /// World units before the transform's scale.
    Vector2 size() const { return size_; }
    void setSize(Vector2 size) { setLook(size_, size); }
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void setFlipX(bool flip) { setLook(flipX_, flip); }
    void setFlipY(bool flip) { setLook(flipY_, flip); }

    void draw(WorldPainter& painter) override;
    // Counted, and final so that no subclass skips the count.
    void onEnable() final { ++comingsOn_; }
    // How many times a sprite renderer of the process came on (its onEnable): while the number stays the
    // same, a sprite that was off is still off, and a recorder need not read it.
    static std::uint64_t comingsOn() { return comingsOn_; }
    ~SpriteRenderer() override { ++destroyed_; }
    // How many sprite renderers of the process were destroyed: while the number stays the same, a pointer to
    // one that was alive still points at it.
    static std::uint64_t destroyed() { return destroyed_; }

    static void reflect(Fields<SpriteRenderer>& f) {
        f.inherit<Renderable>()
            .field("sprite", &SpriteRenderer::sprite_, "sprite library name")
            .names(NameKind::Sprite)
            .field("color", &SpriteRenderer::color_)
            .field("size", &SpriteRenderer::size_, "world units")
            .field("flipX", &SpriteRenderer::flipX_)
            .field("flipY", &SpriteRenderer::flipY_);
    }

private:
    std::string sprite_ = "white";
    Color color_ = Color::white();
    Vector2 size_{1, 1};
    bool flipX_ = false, flipY_ = false;
    static inline std::uint64_t comingsOn_ = 0;
    static inline std::uint64_t destroyed_ = 0;
};

} // namespace sd
