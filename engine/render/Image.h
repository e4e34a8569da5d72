#pragma once

#include "engine/math/Vector.h"

#include <cstdint>
#include <vector>

namespace sd {

// One pixel as stored: 8-bit red, green, blue and straight (not premultiplied) alpha.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
    static Rgba from(Color c);
    Color toColor() const;
};

// A part of a pixel buffer, in whole pixels.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// The box of the pixels with any alpha in `width` x `height` RGBA pixels, `pitch` bytes a row, grown by a
// pixel on every side (the ring that filtering reads) and kept inside: drawing only that part changes no
// pixel. Empty when nothing is inked.
PixelBox inkBox(const std::uint8_t* rgba, int width, int height, int pitch);

// An RGBA pixel buffer, row-major with the top row first: sprite sources, captures, screenshots.
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // Four bytes per pixel, width * 4 bytes per row.
    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }
    int pitch() const { return width_ * 4; }

    // Outside the image reads as transparent black and writes are ignored.
    Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba value);

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace sd
