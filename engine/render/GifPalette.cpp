/*
 * Reduces pictures to a GIF-sized palette and maps colours onto it. Sample pixels are summed in a
 * grid of 32 x 32 x 32 colour cells, and the averages of the fullest cells become the entries.
 * Lookups go through a cache over the same grid, so the slow search runs at most once per cell.
 */
#include "engine/render/GifPalette.h"

#include <algorithm>
#include <limits>

namespace sd {
namespace {

constexpr int cellCount = 1 << 15;
// Entries end at 255, so this 16-bit value cannot be mistaken for one.
constexpr std::uint16_t unknown = 0xFFFF;

struct Cell {
    std::uint64_t count = 0, r = 0, g = 0, b = 0;
};

} // namespace

GifPalette GifPalette::fromImages(std::span<const Image> samples) {
    std::vector<Cell> cells(cellCount);
    for (const Image& image : samples) {
        const std::uint8_t* p = image.data();
        for (int i = 0, n = image.width() * image.height(); i < n; ++i, p += 4) {
            Cell& cell = cells[std::size_t(cellOf({p[0], p[1], p[2], 255}))];
            ++cell.count;
            cell.r += p[0];
            cell.g += p[1];
            cell.b += p[2];
        }
    }
    std::vector<int> used;
    for (int i = 0; i < cellCount; ++i)
        if (cells[std::size_t(i)].count > 0) used.push_back(i);
    std::size_t keep = std::min<std::size_t>(used.size(), maxColours);
    // Only the kept front part needs sorting; with fewer used cells than the limit, all of them
    // are kept.
    std::partial_sort(used.begin(), used.begin() + std::ptrdiff_t(keep), used.end(), [&](int a, int b) {
        return cells[std::size_t(a)].count > cells[std::size_t(b)].count;
    });
    std::vector<Rgba> colours;
    for (std::size_t i = 0; i < keep; ++i) {
        const Cell& c = cells[std::size_t(used[i])];
        // Adding half the count rounds to nearest: reds 10 and 11 sum to 21, and (21 + 1) / 2
        // gives 11. The count is above zero because empty cells were left out.
        colours.push_back({std::uint8_t((c.r + c.count / 2) / c.count),
                           std::uint8_t((c.g + c.count / 2) / c.count),
                           std::uint8_t((c.b + c.count / 2) / c.count), 255});
    }
    if (colours.empty()) colours = {{0, 0, 0, 255}, {255, 255, 255, 255}};
    return GifPalette(std::move(colours));
}

GifPalette::GifPalette(std::vector<Rgba> colours) : colours_(std::move(colours)), cache_(cellCount, unknown) {
    if (colours_.empty()) colours_.push_back({0, 0, 0, 255});
    if (colours_.size() > maxColours) colours_.resize(maxColours);
    // Taken before padding, so the search never returns a filler entry.
    used_ = int(colours_.size());
    // Starts at two, so a single colour still gets a two-entry table; 5 colours pad to 8.
    std::size_t padded = 2;
    while (padded < colours_.size())
        padded *= 2;
    colours_.resize(padded, Rgba{0, 0, 0, 255});
}

std::uint8_t GifPalette::index(Rgba colour) {
    // The first colour looked up in a cell settles the entry for all colours of that cell, so
    // results within a cell can depend on the order of calls.
    std::uint16_t& cached = cache_[std::size_t(cellOf(colour))];
    if (cached == unknown) cached = nearest(colour);
    return std::uint8_t(cached);
}

std::uint8_t GifPalette::nearest(Rgba colour) const {
    // Weighted toward green, as the eye is; good enough to place edge blends.
    int best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (int i = 0; i < used_; ++i) {
        const Rgba& c = colours_[std::size_t(i)];
        long dr = long(c.r) - colour.r, dg = long(c.g) - colour.g, db = long(c.b) - colour.b;
        long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        // A strict comparison keeps the lower index on a tie, which is the colour that covered
        // more pixels when the palette came from images.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return std::uint8_t(best);
}

} // namespace sd
