#pragma once

#include "engine/render/Image.h"
#include "engine/render/ImagePieces.h"
#include "engine/render/SpriteDefinition.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace sd {

// Named sprites: generated from vector shapes (JSON definitions under content/sprites/), drawn in code,
// or taken from images. Pixels are made on first use and kept; textures are made from them on first draw.
class SpriteLibrary {
public:
    explicit SpriteLibrary(SDL_Renderer* renderer);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // Every *.json file in the folder; returns how many sprites were defined. Bad files are logged and
    // skipped.
    int loadDirectory(const std::filesystem::path& folder);
    // One definition object, an array of them, or {"sprites": [...]}; `where` names the source in log lines.
    int loadDefinitions(const Json& document, std::string_view where);

    // A later definition under the same name replaces the earlier one.
    void add(std::string name, const SpriteDefinition& definition);
    // `generate` runs on first use; an empty result makes the sprite unknown (with a log line).
    void add(std::string name, std::function<Image()> generate);
    void addFromImage(std::string name, Image image);

    // Sprites drawn in place of others, for every library (a colour-blind-safe palette swaps the badges):
    // asking for a key gives the sprite named by its value. Replaces the previous table.
    static void setSubstitutes(std::unordered_map<std::string, std::string> substitutes);
    // The name drawn for `name`: its substitute, or itself.
    static std::string_view resolve(std::string_view name);

    bool contains(std::string_view name) const;
    // Pixels of the sprite, or null when unknown (logged once per name).
    const Image* image(std::string_view name);
    // Native size in pixels; zero when unknown.
    Vector2 size(std::string_view name);
    // The nine-slice border in pixels (0 when the sprite has none or is unknown).
    int border(std::string_view name);
    // Null when unknown. Textures blend with straight alpha.
    SDL_Texture* texture(std::string_view name);

    // What a sprite's pixels allow when it is drawn, found once with the pixels.
    struct Traits {
        // The one colour of a sprite whose pixels all have it, and of a nine-slice sprite's centre (with
        // the ring of pixels around it that filtering reads). Such areas can be drawn as plain fills, which
        // a software renderer does far quicker than a filtered texture.
        std::optional<Rgba> plain, plainCentre;
        // Every pixel is fully opaque.
        bool opaque = false;
        // The inked part (see inkBox): drawing only that part changes no pixel.
        PixelBox ink;
        // Its pieces (see imagePieces): drawn unturned in place of the whole, they skip its clear inside and
        // fill its plain parts.
        std::vector<ImagePiece> pieces;
    };
    // What drawing a sprite needs, with one lookup, since drawing asks for it every frame.
    struct Drawable {
        SDL_Texture* texture = nullptr; ///< Null when unknown.
        int border = 0;
        const Traits& traits;
    };
    Drawable drawable(std::string_view name);

private:
    struct Entry {
        std::function<Image()> generate;
        std::optional<Image> pixels;
        SDL_Texture* texture = nullptr;
        int border = 0;
        std::optional<Traits> traits = {}; ///< Found when first drawn.
    };
    static Traits traitsOf(const Image& pixels, int border);
    SDL_Texture* textureOf(Entry& entry, std::string_view name);
    Entry* find(std::string_view name);
    void put(std::string name, Entry entry);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
    std::set<std::string, std::less<>> reportedMissing_;
};

} // namespace sd
