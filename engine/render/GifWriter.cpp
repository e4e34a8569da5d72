/*
 * Encodes frames into a byte vector through giflib's write callback. The constructor writes the
 * header, colour table and loop extension, addFrame appends one indexed picture per call, and
 * finish closes the stream and hands the bytes over. A failure at any stage sets a flag that stays
 * set, after which frames are refused and finish returns nothing.
 */
#include "engine/render/GifWriter.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <gif_lib.h>
namespace sd {
namespace {

int writeToVector(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    // giflib takes a count other than the requested length as a write error.
    return length;
}

} // namespace

// The line buffer is sized before the body checks the width, hence the clamp against negative
// values. GIF stores sizes in 16 bits, which sets the upper limit.
GifWriter::GifWriter(int width, int height, GifPalette palette, int delay)
    : width_(width), height_(height), delay_(delay), palette_(std::move(palette)),
      line_(std::size_t(std::max(width, 0))) {
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) {
        Log::warn("GIF of {} x {} pixels refused", width, height);
        failed_ = true;
        return;
    }
    int error = 0;
    // giflib keeps this pointer to the member, so the object must stay at its address while the
    // stream is open.
    gif_ = EGifOpen(&bytes_, writeToVector, &error);
    if (!gif_) {
        fail("open", error);
        return;
    }
    // Must come before the screen descriptor, which writes the version; the extensions used below
    // belong to GIF89a.
    EGifSetGifVersion(gif_, true);
    std::vector<GifColorType> table;
    for (const Rgba& c : palette_.colours())
        table.push_back({c.r, c.g, c.b});
    // giflib makes a map only for a power-of-two number of colours, which the palette's padding
    // guarantees.
    ColorMapObject* map = GifMakeMapObject(int(table.size()), table.data());
    bool ok = map && EGifPutScreenDesc(gif_, width, height, 8, 0, map) == GIF_OK;
    // The encoder has its own copy by now, so the map is released on success and failure alike.
    GifFreeMapObject(map);
    if (!ok) {
        fail("write the screen of", gif_->Error);
        return;
    }
    // The application extension that makes viewers loop the animation forever.
    const GifByteType loopCount[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") != GIF_OK ||
        EGifPutExtensionBlock(gif_, 3, loopCount) != GIF_OK || EGifPutExtensionTrailer(gif_) != GIF_OK)
        fail("write the loop of", gif_->Error);
}

GifWriter::~GifWriter() {
    // Reached with an open stream only if finish was not called. Closing may still write to the
    // byte vector, which is alive until this body ends.
    if (gif_) EGifCloseFile(gif_, nullptr);
}

// Always returns false, so a caller can log, latch the failure and return in one statement.
bool GifWriter::fail(const char* what, int error) {
    Log::warn("Cannot {} a GIF: {}", what, GifErrorString(error) ? GifErrorString(error) : "unknown error");
    failed_ = true;
    return false;
}

bool GifWriter::addFrame(const Image& frame) {
    if (failed_ || !gif_) return false;
    if (frame.width() != width_ || frame.height() != height_) {
        Log::warn("GIF frame of {} x {} pixels in a {} x {} GIF refused", frame.width(), frame.height(),
                  width_, height_);
        failed_ = true;
        return false;
    }
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delay_;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    std::size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, int(length), extension) != GIF_OK ||
        EGifPutImageDesc(gif_, 0, 0, width_, height_, false, nullptr) != GIF_OK)
        return fail("write a frame of", gif_->Error);
    // After the image descriptor the encoder expects exactly height lines of width indices, top
    // row first.
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* p = frame.data() + std::size_t(y) * std::size_t(frame.pitch());
        for (int x = 0; x < width_; ++x, p += 4)
            line_[std::size_t(x)] = palette_.index({p[0], p[1], p[2], 255});
        if (EGifPutLine(gif_, line_.data(), width_) != GIF_OK) return fail("write a line of", gif_->Error);
    }
    ++frames_;
    return true;
}

std::vector<std::uint8_t> GifWriter::finish() {
    if (!gif_) return {};
    int error = 0;
    // Closing writes the GIF trailer, so it has to happen before the bytes are moved out.
    bool closed = EGifCloseFile(gif_, &error) == GIF_OK;
    // Cleared whatever the result, so the destructor does not close again and a second finish
    // returns empty.
    gif_ = nullptr;
    if (!closed) fail("finish", error);
    if (failed_ || frames_ == 0) return {};
    return std::move(bytes_);
}

} // namespace sd
