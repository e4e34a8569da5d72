/*
 * Keeps sprites by name and does the costly work as late as possible. Adding a sprite stores only
 * a generator or a ready image. The first lookup through find() produces the pixels, and the first
 * draw creates the SDL texture and, through drawable(), the traits. Lookups by image, size, border
 * or texture go through find(), which applies the substitute table shared by all libraries.
 * Replacing a sprite discards its pixels, texture and traits together, so they can't disagree.
 */
#include "engine/render/SpriteLibrary.h"

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/render/ShapeRasterizer.h"

#include <SDL.h>
#include <algorithm>

namespace sd {

SpriteLibrary::SpriteLibrary(SDL_Renderer* renderer) : renderer_(renderer) {}

// The textures belong to this library but the renderer doesn't, so the library has to be destroyed
// while the renderer still exists.
SpriteLibrary::~SpriteLibrary() {
    for (auto& [name, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

// Looks at the folder itself, not its subfolders. A folder that can't be opened is logged and
// counts as 0 sprites.
int SpriteLibrary::loadDirectory(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(folder, error))
        if (item.path().extension() == ".json") files.push_back(item.path());
    if (error) {
        Log::warn("Cannot list sprite definitions in {}: {}", folder.string(), error.message());
        return 0;
    }
    std::sort(files.begin(), files.end()); // a stable order, so replacements are predictable
    int count = 0;
    // The total counts accepted definitions, so a name defined in two files counts twice although
    // the later one replaces the earlier.
    for (const auto& file : files)
        if (auto document = readJsonFile(file)) count += loadDefinitions(*document, file.string());
    return count;
}

int SpriteLibrary::loadDefinitions(const Json& document, std::string_view where) {
    const Json* list = &document;
    if (document.is_object() && document.contains("sprites")) list = &document["sprites"];
    // Wraps a lone object in an array so one loop handles each form. It is declared out here
    // because list may point to it until the loop ends.
    Json single = Json::array();
    if (list->is_object()) {
        single.push_back(*list);
        list = &single;
    }
    if (!list->is_array()) {
        Log::warn("Sprite definitions in {} are neither an object nor a list", where);
        return 0;
    }
    int count = 0;
    for (const Json& item : *list) {
        LoadContext context;
        context.where = std::string(where);
        SpriteDefinition definition;
        FieldCodec<SpriteDefinition>::load(definition, item, context);
        // Checked before adding, since the size decides how much memory the image takes once it is
        // generated. A rejected item doesn't stop the ones after it.
        if (definition.name.empty() || definition.width <= 0 || definition.height <= 0 ||
            definition.width > 4096 || definition.height > 4096) {
            Log::warn("Sprite definition in {} skipped: it needs a name and a size of 1 to 4096 pixels",
                      where);
            continue;
        }
        add(definition.name, definition);
        ++count;
    }
    return count;
}

// The generator captures its own copy of the definition because it runs later, on first use. The
// border is limited to half the shorter side so opposite slices can't overlap: a 20 x 10 sprite
// asking for 8 gets 5.
void SpriteLibrary::add(std::string name, const SpriteDefinition& definition) {
    put(std::move(name),
        Entry{[definition] { return ShapeRasterizer::rasterize(definition); }, std::nullopt, nullptr,
              std::clamp(definition.border, 0, std::min(definition.width, definition.height) / 2)});
}

void SpriteLibrary::add(std::string name, std::function<Image()> generate) {
    put(std::move(name), Entry{std::move(generate), std::nullopt, nullptr});
}

// Needs no generator: find() calls one only when pixels are absent, and here they are set from the
// start.
void SpriteLibrary::addFromImage(std::string name, Image image) {
    put(std::move(name), Entry{nullptr, std::move(image), nullptr});
}

// An Entry doesn't free its texture by itself, so the old one is destroyed before being
// overwritten. Texture pointers handed out earlier for this name are invalid afterwards, and
// earlier trait references must not be kept either.
void SpriteLibrary::put(std::string name, Entry entry) {
    auto it = entries_.find(name);
    if (it != entries_.end()) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it->second = std::move(entry);
    } else {
        entries_.emplace(std::move(name), std::move(entry));
    }
}

// Tests the exact name, without substitutes, and generates nothing, so it can be true for a sprite
// that later turns out to have no pixels.
bool SpriteLibrary::contains(std::string_view name) const {
    return entries_.find(std::string(name)) != entries_.end();
}

namespace {
// A static inside a function is built on first use, so the table is ready even if called during
// start-up of other static objects.
std::unordered_map<std::string, std::string>& substitutes() {
    static std::unordered_map<std::string, std::string> table;
    return table;
}
} // namespace

// Views returned earlier by resolve() may point into the old table, so they must not be kept
// across this call.
void SpriteLibrary::setSubstitutes(std::unordered_map<std::string, std::string> table) {
    substitutes() = std::move(table);
}

// Follows one step only: with a to b and b to c in the table, asking for a gives b. The view
// refers either to the table or to the caller's own text.
std::string_view SpriteLibrary::resolve(std::string_view name) {
    auto it = substitutes().find(std::string(name));
    return it == substitutes().end() ? name : std::string_view(it->second);
}

// Common path of the lookups: resolves the name, generates missing pixels and returns null if
// there is nothing to draw.
SpriteLibrary::Entry* SpriteLibrary::find(std::string_view requested) {
    std::string_view name = resolve(requested);
    auto it = entries_.find(std::string(name));
    if (it == entries_.end()) {
        // insert() reports true only for a new name, which limits the warning to once per name
        // even when a missing sprite is requested each frame.
        if (reportedMissing_.insert(std::string(name)).second) Log::warn("Unknown sprite \"{}\"", name);
        return nullptr;
    }
    Entry& entry = it->second;
    if (!entry.pixels) {
        // An empty result is stored as well, so a failing generator runs and warns once, and later
        // lookups just return null.
        entry.pixels = entry.generate ? entry.generate() : Image();
        if (entry.pixels->empty()) Log::warn("Sprite \"{}\" generated no pixels", name);
    }
    return entry.pixels->empty() ? nullptr : &entry;
}

const Image* SpriteLibrary::image(std::string_view name) {
    Entry* entry = find(name);
    return entry ? &*entry->pixels : nullptr;
}

// Generates the pixels if needed, so a sprite that comes out empty reports 0 whatever border it
// was given.
int SpriteLibrary::border(std::string_view name) {
    Entry* entry = find(name);
    return entry ? entry->border : 0;
}

Vector2 SpriteLibrary::size(std::string_view name) {
    const Image* pixels = image(name);
    return pixels ? Vector2{float(pixels->width()), float(pixels->height())} : Vector2{};
}

namespace {

// The colour every pixel of [x0, x1) x [y0, y1) has, if one does.
std::optional<Rgba> oneColor(const Image& image, int x0, int y0, int x1, int y1) {
    // An empty area or one reaching outside the image has no colour to report, and the check keeps
    // the pixel reads in range.
    if (x0 < 0 || y0 < 0 || x1 > image.width() || y1 > image.height() || x0 >= x1 || y0 >= y1)
        return std::nullopt;
    Rgba first = image.pixel(x0, y0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!(image.pixel(x, y) == first)) return std::nullopt;
    return first;
}

} // namespace

SpriteLibrary::Traits SpriteLibrary::traitsOf(const Image& pixels, int border) {
    int w = pixels.width(), h = pixels.height(), b = border;
    Traits traits;
    traits.plain = oneColor(pixels, 0, 0, w, h);
    // Widens the centre by one pixel on each side. For a 16 x 16 sprite with border 4 the centre
    // is pixels 4 to 11 and the test covers 3 to 12. A border of 0 means there is no separate
    // centre.
    traits.plainCentre = b > 0 ? oneColor(pixels, b - 1, b - 1, w - b + 1, h - b + 1) : std::nullopt;
    traits.opaque = true;
    // Both loops stop at the first pixel that isn't fully opaque.
    for (int y = 0; y < h && traits.opaque; ++y)
        for (int x = 0; x < w && traits.opaque; ++x)
            traits.opaque = pixels.pixel(x, y).a == 255;
    traits.ink = inkBox(pixels.data(), w, h, pixels.pitch());
    // Small enough to leave out most of a shape's clear surround, large enough to keep draws few.
    constexpr int pieceCell = 8;
    traits.pieces = imagePieces(pixels, pieceCell);
    return traits;
}

SpriteLibrary::Drawable SpriteLibrary::drawable(std::string_view name) {
    // Drawable holds a reference, so unknown sprites need an empty Traits that outlives the call.
    static const Traits none;
    Entry* entry = find(name);
    if (!entry) return {nullptr, 0, none};
    // Scans the whole image, so the result is kept in the entry. Map elements stay in place when
    // others are added, so the returned reference lasts until this sprite is replaced or the
    // library is destroyed.
    if (!entry->traits) entry->traits = traitsOf(*entry->pixels, entry->border);
    return {textureOf(*entry, name), entry->border, *entry->traits};
}

SDL_Texture* SpriteLibrary::texture(std::string_view name) {
    Entry* entry = find(name);
    return entry ? textureOf(*entry, name) : nullptr;
}

// Expects an entry from find(), whose pixels are present and not empty. If creation fails the
// texture stays null, so the next draw tries again and logs again.
SDL_Texture* SpriteLibrary::textureOf(Entry& entry, std::string_view name) {
    if (!entry.texture) {
        const Image& pixels = *entry.pixels;
        // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order. The texture is
        // static because its pixels are uploaded once.
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           pixels.width(), pixels.height());
        if (!entry.texture) {
            Log::error("Cannot create the texture of sprite \"{}\": {}", name, SDL_GetError());
            return nullptr;
        }
        SDL_UpdateTexture(entry.texture, nullptr, pixels.data(), pixels.pitch());
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        // Sprites are drawn at many sizes; filtering keeps their anti-aliased edges smooth.
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
    return entry.texture;
}

} // namespace sd
