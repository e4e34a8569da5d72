/*
 * Converts between Image pixels and PNG bytes in memory, going through temporary SDL surfaces and
 * SDL_image. Saving encodes into a byte vector first and passes the finished bytes to the atomic
 * file writer, so a failed encoding leaves the target file untouched. Encoding and decoding
 * failures are logged and come back as an empty vector or nullopt.
 */
#include "engine/render/Png.h"

#include "engine/platform/FileIo.h"
#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

namespace sd {

namespace {

// A write-only SDL stream that appends to a byte vector, so encoding needs no size guess.
SDL_RWops* openVectorStream(std::vector<std::uint8_t>& out) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    // The stream borrows the vector, so the vector must outlive it; closing frees the stream and
    // leaves the bytes with the caller.
    stream->hidden.unknown.data1 = &out;
    stream->size = [](SDL_RWops* s) -> Sint64 {
        return Sint64(static_cast<std::vector<std::uint8_t>*>(s->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* s, Sint64, int whence) -> Sint64 {
        // Only "where am I" and "to the end" are needed by the PNG writer.
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(s->hidden.unknown.data1);
        return whence == RW_SEEK_SET ? -1 : Sint64(bytes->size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // SDL counts in objects, not bytes: size 4 and count 10 append 40 bytes and return 10, which
    // reports a complete write.
    stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(s->hidden.unknown.data1);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size * count);
        return count;
    };
    stream->close = [](SDL_RWops* s) -> int {
        SDL_FreeRW(s);
        return 0;
    };
    return stream;
}

} // namespace

std::vector<std::uint8_t> encodePng(const Image& image) {
    if (image.empty()) {
        Log::warn("Cannot encode an empty image as PNG");
        return {};
    }
    // The surface points at the image's own memory instead of a copy, so it must be freed before
    // the image goes away. SDL takes a mutable pointer, hence the const_cast, though saving just
    // reads.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.data()), image.width(),
                                           image.height(), 32, image.pitch(), SDL_PIXELFORMAT_RGBA32);
    std::vector<std::uint8_t> bytes;
    SDL_RWops* stream = surface ? openVectorStream(bytes) : nullptr;
    // The final 1 makes SDL_image close the stream, so there is no separate close here.
    bool ok = stream && IMG_SavePNG_RW(surface, stream, 1) == 0;
    if (surface) SDL_FreeSurface(surface);
    if (!ok) {
        Log::warn("PNG encoding failed: {}", SDL_GetError());
        return {};
    }
    return bytes;
}

std::optional<Image> decodePng(std::span<const std::uint8_t> bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!loaded) {
        Log::warn("Cannot decode image ({} bytes): {}", bytes.size(), SDL_GetError());
        return std::nullopt;
    }
    // The loader may produce a palette or 24-bit surface; converting gives the four-byte layout
    // that the row copy below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::warn("Cannot convert decoded image: {}", SDL_GetError());
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    // Rows are copied one at a time because SDL may pad its rows, giving them a different pitch
    // from the image's.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.data() + std::size_t(y) * image.pitch(),
                    static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                    std::size_t(image.pitch()));
    SDL_FreeSurface(rgba);
    return image;
}

bool savePng(const Image& image, const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes = encodePng(image);
    if (bytes.empty()) return false;
    return writeFileAtomically(path, bytes);
}

} // namespace sd
