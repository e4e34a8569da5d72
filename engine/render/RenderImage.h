#pragma once

#include "engine/render/Image.h"

namespace sd {

// An off-screen target for a camera: every frame the camera renders into an image of this size instead
// of onto the screen, and the pixels are kept here.
struct RenderImage {
    int width = 256;  ///< Pixels.
    int height = 256; ///< Pixels.
    Image image;      ///< The last rendering; empty until the first frame.
};

} // namespace sd
