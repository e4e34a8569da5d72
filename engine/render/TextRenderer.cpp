/*
 * Turns UTF-8 text into white textures and keeps them for reuse. render() looks in the cache
 * first; on a miss it gets a font, breaks the text into lines, sizes a canvas around them and lets
 * compose() draw the fill and, if asked, an outline. measure() shares the font and line-breaking
 * steps but draws nothing. Both give empty results unless the constructor found the regular font.
 */
#include "engine/render/TextRenderer.h"

#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace sd {
namespace {
// Bound on open fonts, which are kept one per size, weight and outline width; reaching it closes
// them all.
constexpr std::size_t fontLimit = 48;
} // namespace

std::filesystem::path TextRenderer::defaultFontDirectory() { return "/usr/share/fonts/truetype/dejavu"; }

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::filesystem::path fontDirectory)
    : renderer_(renderer), regularPath_(fontDirectory / "DejaVuSans.ttf"),
      boldPath_(fontDirectory / "DejaVuSans-Bold.ttf") {
    if (TTF_Init() != 0) {
        Log::error("Cannot start SDL_ttf ({}); text will not be drawn", TTF_GetError());
        return;
    }
    std::error_code error;
    if (!std::filesystem::exists(regularPath_, error)) {
        Log::error("Font {} not found: install the Debian package fonts-dejavu-core; text will not be drawn",
                   regularPath_.string());
        // Undoes TTF_Init here, because the destructor calls TTF_Quit only when available_ is set.
        TTF_Quit();
        return;
    }
    if (!std::filesystem::exists(boldPath_, error)) boldPath_ = regularPath_;
    available_ = true;
}

TextRenderer::~TextRenderer() {
    for (CacheEntry& entry : cache_)
        release(entry.texture);
    for (auto& [key, f] : fonts_)
        TTF_CloseFont(f);
    if (available_) TTF_Quit();
}

void TextRenderer::release(TextTexture& texture) {
    if (texture.fill) SDL_DestroyTexture(texture.fill);
    if (texture.outline) SDL_DestroyTexture(texture.outline);
    texture = {};
}

// The returned font stays owned by fonts_ and is good until a later call has to open another one,
// which may close them all.
TTF_Font* TextRenderer::font(int pixelSize, bool bold, int outlineWidth) {
    auto key = std::make_tuple(std::clamp(pixelSize, 1, 1000), bold, std::max(outlineWidth, 0));
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (fonts_.size() >= fontLimit) {
        for (auto& [k, f] : fonts_)
            TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* opened = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), std::get<0>(key));
    if (!opened) {
        Log::error("Cannot open font {}: {}", (bold ? boldPath_ : regularPath_).string(), TTF_GetError());
        return nullptr;
    }
    TTF_SetFontOutline(opened, std::get<2>(key));
    fonts_.emplace(key, opened);
    return opened;
}

// Splits at line breaks first, then wraps each paragraph. An empty paragraph still gives a line,
// so a blank row in the text keeps its height.
std::vector<std::string> TextRenderer::breakLines(TTF_Font* f, std::string_view text, int wrapWidth) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (wrapWidth <= 0) {
            lines.emplace_back(paragraph);
        } else {
            // Greedy word wrap; a word wider than the line stays whole on its own line.
            std::string line;
            std::size_t pos = 0;
            do {
                std::size_t space = paragraph.find(' ', pos);
                std::string_view word =
                    paragraph.substr(pos, space == std::string_view::npos ? space : space - pos);
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                int w = 0;
                TTF_SizeUTF8(f, candidate.c_str(), &w, nullptr);
                if (w > wrapWidth && !line.empty()) {
                    lines.push_back(line);
                    line = std::string(word);
                } else {
                    line = std::move(candidate);
                }
                // After the last word pos becomes size + 1, which ends the loop; after a trailing
                // space it equals size, so one more, empty word is handled.
                pos = space == std::string_view::npos ? paragraph.size() + 1 : space + 1;
            } while (pos <= paragraph.size());
            lines.push_back(line);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

Vector2 TextRenderer::measure(std::string_view text, float pixelSize, bool bold, float wrapWidth) {
    if (!available_ || text.empty()) return {};
    TTF_Font* f = font(int(std::lround(pixelSize)), bold, 0);
    if (!f) return {};
    std::vector<std::string> lines = breakLines(f, text, int(std::lround(wrapWidth)));
    int widest = 0;
    for (const std::string& line : lines) {
        int w = 0;
        TTF_SizeUTF8(f, line.c_str(), &w, nullptr);
        widest = std::max(widest, w);
    }
    return {float(widest), float(TTF_FontLineSkip(f) * int(lines.size()))};
}

SDL_Texture* TextRenderer::compose(TTF_Font* f, const std::vector<std::string>& lines, int width, int height,
                                   int inset, TextAlign align, PixelBox& ink) {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) return nullptr;
    // Clear pixels are white too, so linear filtering at a glyph's edge does not mix in a dark
    // colour.
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    int skip = TTF_FontLineSkip(f);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(f, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!line) continue;
        // Fill and outline line up because both get the same slack. With a widest line of 100 and
        // an outline of 2 the canvas is 104 wide: a 60-pixel line has 104 - 4 - 60 = 40 in the
        // fill, and its 64-pixel outlined form has 104 - 0 - 64 = 40. Centred, they start at 22
        // and 20.
        int slack = width - 2 * inset - line->w;
        int x = align == TextAlign::Left ? 0 : align == TextAlign::Center ? slack / 2 : slack;
        SDL_Rect where{x + inset, int(i) * skip + inset, line->w, line->h};
        // Lines never overlap, so copy the glyph alpha as it is instead of blending onto transparency.
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(line, nullptr, canvas, &where);
        SDL_FreeSurface(line);
    }
    ink = inkBox(static_cast<const std::uint8_t*>(canvas->pixels), canvas->w, canvas->h, canvas->pitch);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, canvas);
    SDL_FreeSurface(canvas);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Text is laid out at canvas size and scaled to the window: filter it so glyph edges stay smooth.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

// The pointer belongs to the cache and holds until its entry is evicted by later calls, so draw
// with it soon rather than keep it.
const TextTexture* TextRenderer::render(std::string_view text, int pixelSize, bool bold, int outlineWidth,
                                        int wrapWidth, TextAlign align) {
    if (!available_ || text.empty() || pixelSize <= 0) return nullptr;
    outlineWidth = std::max(outlineWidth, 0);
    // The text goes last, so a '|' inside it cannot make two different requests share a key.
    std::string key =
        fmt::format("{}|{}|{}|{}|{}|{}", pixelSize, bold, outlineWidth, wrapWidth, int(align), text);
    if (auto it = index_.find(key); it != index_.end()) {
        cache_.splice(cache_.begin(), cache_, it->second);
        return &cache_.front().texture;
    }
    TTF_Font* f = font(pixelSize, bold, 0);
    if (!f) return nullptr;
    std::vector<std::string> lines = breakLines(f, text, wrapWidth);
    int widest = 0;
    for (const std::string& line : lines) {
        int w = 0;
        TTF_SizeUTF8(f, line.c_str(), &w, nullptr);
        widest = std::max(widest, w);
    }
    TextTexture made;
    // Text of nothing but line breaks measures 0 wide; the minimum of 1 still gives it a canvas.
    made.width = std::max(widest, 1) + 2 * outlineWidth;
    made.height = TTF_FontLineSkip(f) * int(lines.size()) + 2 * outlineWidth;
    // The fill is composed before the outlined font is asked for, since that request may close f.
    made.fill = compose(f, lines, made.width, made.height, outlineWidth, align, made.fillInk);
    if (outlineWidth > 0)
        if (TTF_Font* outlined = font(pixelSize, bold, outlineWidth))
            made.outline = compose(outlined, lines, made.width, made.height, 0, align, made.outlineInk);
    // Without a fill the outline is released too and nothing is cached, so the next request tries
    // again. A missing outline alone is accepted.
    if (!made.fill) {
        Log::warn("Cannot render text \"{}\": {}", text, SDL_GetError());
        release(made);
        return nullptr;
    }
    // Evicts the least recently used entry, index first, as the key being erased lives in the list
    // node.
    if (cache_.size() >= cacheLimit) {
        release(cache_.back().texture);
        index_.erase(cache_.back().key);
        cache_.pop_back();
    }
    cache_.push_front(CacheEntry{key, made});
    index_[key] = cache_.begin();
    return &cache_.front().texture;
}

} // namespace sd
