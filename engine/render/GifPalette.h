#pragma once

#include "engine/render/Image.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace sd {

// At most 256 colours for the frames of a GIF, and the nearest of them for any colour.
//
// Flat-shaded pictures use few colours over most of their pixels, so the palette is made of the colours that
// cover the most pixels of a few sample frames (averaged within cells of 5 bits per channel): every flat
// colour of the picture comes out exact and only edge blends are rounded to their nearest entry.
class GifPalette {
public:
    static constexpr int maxColours = 256;

    // Alpha is ignored. An empty sample gives a palette of black and white.
    static GifPalette fromImages(std::span<const Image> samples);
    // At least one colour; more than maxColours are cut.
    explicit GifPalette(std::vector<Rgba> colours);

    // The entries, padded with black to a power of two (what a GIF colour table needs).
    const std::vector<Rgba>& colours() const { return colours_; }
    // The entry nearest to `colour` (alpha ignored).
    std::uint8_t index(Rgba colour);

private:
    static int cellOf(Rgba colour) { return (colour.r >> 3) << 10 | (colour.g >> 3) << 5 | (colour.b >> 3); }
    std::uint8_t nearest(Rgba colour) const;

    std::vector<Rgba> colours_;
    int used_ = 0; // entries before the padding
    // Nearest entry per cell, filled on first use; 0xFFFF = not looked up yet.
    std::vector<std::uint16_t> cache_;
};

} // namespace sd
