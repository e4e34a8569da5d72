#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Image.h"

#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace sd {

// A laid-out string as white textures, tinted when drawn. Both textures have the same size; the glyphs
// sit `outlineWidth` pixels in from the top left, so the outline surrounds them.
struct TextTexture {
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr; ///< Null without an outline.
    int width = 0, height = 0;      ///< Pixels.
    // The inked part of each texture and a pixel around it, which filtering reads: the rest is clear and
    // need not be drawn (line spacing leaves much of a label's box empty). Empty when nothing is inked.
    PixelBox fillInk, outlineInk;
};

// UTF-8 text through SDL2_ttf with the DejaVu fonts. Laid-out strings are cached by text, size and style;
// the cache keeps the most recently used entries up to a bound.
class TextRenderer {
public:
    static std::filesystem::path defaultFontDirectory();
    static constexpr std::size_t cacheLimit = 512;

    // A missing font is reported once; text then draws nothing and measures zero.
    explicit TextRenderer(SDL_Renderer* renderer,
                          std::filesystem::path fontDirectory = defaultFontDirectory());
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool available() const { return available_; }

    // Sizes in pixels; wrapWidth 0 keeps each line of the text whole. Null for empty text or no font.
    const TextTexture* render(std::string_view text, int pixelSize, bool bold, int outlineWidth,
                              int wrapWidth, TextAlign align);
    Vector2 measure(std::string_view text, float pixelSize, bool bold, float wrapWidth = 0);
    std::size_t cachedCount() const { return cache_.size(); }

private:
    struct CacheEntry {
        std::string key;
        TextTexture texture;
    };
    TTF_Font* font(int pixelSize, bool bold, int outlineWidth);
    std::vector<std::string> breakLines(TTF_Font* font, std::string_view text, int wrapWidth) const;
    SDL_Texture* compose(TTF_Font* font, const std::vector<std::string>& lines, int width, int height,
                         int inset, TextAlign align, PixelBox& ink);
    void release(TextTexture& texture);

    SDL_Renderer* renderer_;
    std::filesystem::path regularPath_, boldPath_;
    bool available_ = false;
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
    std::list<CacheEntry> cache_; // most recently used first
    std::unordered_map<std::string, std::list<CacheEntry>::iterator> index_;
};

} // namespace sd
