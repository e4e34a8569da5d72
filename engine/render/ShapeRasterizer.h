#pragma once

#include "engine/render/Image.h"
#include "engine/render/SpriteDefinition.h"

namespace sd {

// Paints vector shapes into RGBA pixels with anti-aliased edges: each pixel's coverage comes from its
// signed distance to the shape's edge, so edges blend over one pixel at any size.
class ShapeRasterizer {
public:
    // Shapes of an unknown type are skipped with a log line.
    static Image rasterize(const SpriteDefinition& definition);
    // Paints one shape over the image ("over" compositing, straight alpha).
    static void paint(Image& image, const SpriteShape& shape);
};

} // namespace sd
