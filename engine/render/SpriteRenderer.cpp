/*
 * Hands the sprite to the painter at the transform's position and z rotation, its size multiplied
 * by the scale on each axis.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/WorldPainter.h"
#include "engine/scene/ComponentRegistry.h"

namespace sd {

SD_COMPONENT(SpriteRenderer);

void SpriteRenderer::draw(WorldPainter& painter) {
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    painter.draw(sprite_, t.position().xy(), {size_.x * scale.x, size_.y * scale.y}, t.eulerAngles().z,
                 color_, flipX_, flipY_);
}

} // namespace sd
