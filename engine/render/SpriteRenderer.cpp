/*
 * Passes the sprite to the painter, with its size multiplied by the transform's scale per axis and
 * only the z angle as its turn.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/WorldPainter.h"
#include "engine/scene/ComponentRegistry.h"

namespace sd {

SD_COMPONENT(SpriteRenderer);

void SpriteRenderer::draw(WorldPainter& painter) {
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    painter.draw(sprite, t.position().xy(), {size.x * scale.x, size.y * scale.y}, t.eulerAngles().z, color,
                 flipX, flipY);
}

} // namespace sd
