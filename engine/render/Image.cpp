/*
 * Implements a bounds-checked RGBA byte buffer, its conversion to and from float colours, and a
 * scan for the box of visible pixels. Pixel access and fill share one layout: four bytes per
 * pixel, rows packed without gaps.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>

namespace sd {

Rgba Rgba::from(Color c) {
    // Clamping first keeps the rounded value within a byte: 0.5 gives 127.5, stored as 128, and
    // 1.7 gives 255.
    auto byte = [](float v) { return std::uint8_t(std::lround(Mathf::clamp01(v) * 255.f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color Rgba::toColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }

Image::Image(int width, int height, Rgba fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(std::size_t(width_) * height_ * 4) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Rgba Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

PixelBox inkBox(const std::uint8_t* rgba, int width, int height, int pitch) {
    // The box starts inside out, so the first inked pixel sets all four sides, and x1 still at -1
    // means none was found.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + std::ptrdiff_t(y) * pitch;
        for (int x = 0; x < width; ++x)
            if (row[4 * x + 3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) return {};
    // A lone inked pixel at (0, 5) in a 10 x 10 image gives x 0 to 1 and y 4 to 6, so the box is
    // {0, 4, 2, 3}.
    x0 = std::max(x0 - 1, 0);
    y0 = std::max(y0 - 1, 0);
    x1 = std::min(x1 + 1, width - 1);
    y1 = std::min(y1 + 1, height - 1);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void Image::setPixel(int x, int y, Rgba value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    p[0] = value.r;
    p[1] = value.g;
    p[2] = value.b;
    p[3] = value.a;
}

} // namespace sd
