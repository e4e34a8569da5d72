#pragma once

#include "engine/render/GifPalette.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <vector>

struct GifFileType;

namespace sd {

// Builds an animated GIF (giflib) in memory one frame at a time: every frame full size, one shared palette,
// the same delay, looping forever.
class GifWriter {
public:
    // `delay` in hundredths of a second per frame (GIF's unit).
    GifWriter(int width, int height, GifPalette palette, int delay);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // False (with a log line) when the frame's size differs or encoding failed; later frames are refused too.
    bool addFrame(const Image& frame);
    int frameCount() const { return frames_; }
    // The finished file; empty when nothing was added or encoding failed.
    std::vector<std::uint8_t> finish();

private:
    bool fail(const char* what, int error);

    int width_, height_, delay_;
    GifPalette palette_;
    std::vector<std::uint8_t> bytes_;
    GifFileType* gif_ = nullptr;
    std::vector<std::uint8_t> line_;
    int frames_ = 0;
    bool failed_ = false;
};

} // namespace sd
