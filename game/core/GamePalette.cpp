/*
 * Reads the palette document once, on the first call that needs it, and keeps it with the
 * colour-blind flag in one static object that the lookups share. Entries are found there by
 * palette, section and name, while switching palette also hands the sprite library a new
 * substitution table.
 */
#include "game/core/GamePalette.h"

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Fields.h"

#include <unordered_map>

namespace sd {
namespace {

constexpr const char* palettePath = "ui/palette.json";

struct Palettes {
    Json palettes = Json::object();
    bool colourBlind = false;
};

Palettes& palettes() {
    static Palettes s = [] {
        Palettes loaded;
        std::optional<Json> read = readJsonFile(contentPath(palettePath));
        if (read && read->is_object())
            loaded.palettes = std::move(*read);
        else
            Log::warn("palette: {} is missing or not a JSON object; colours read as white", palettePath);
        return loaded;
    }();
    return s;
}

// The result points into the shared document. Null covers a missing palette, section or name, and
// a palette or section that is not an object.
const Json* paletteEntry(bool colourBlind, std::string_view section, std::string_view name) {
    const Json& all = palettes().palettes;
    auto palette = all.find(colourBlind ? "colourBlind" : "standard");
    if (palette == all.end() || !palette->is_object()) return nullptr;
    auto group = palette->find(section);
    if (group == palette->end() || !group->is_object()) return nullptr;
    auto it = group->find(name);
    return it == group->end() ? nullptr : &*it;
}

} // namespace

Color GamePalette::color(std::string_view name) { return color(name, palettes().colourBlind); }

Color GamePalette::color(std::string_view name, bool colourBlind) {
    const Json* j = paletteEntry(colourBlind, "colors", name);
    if (!j && colourBlind) j = paletteEntry(false, "colors", name);
    Color c = Color::white();
    if (!j) {
        Log::warn("palette: no colour '{}'; white", name);
        return c;
    }
    LoadContext ctx;
    ctx.where = std::string(palettePath) + " colour " + std::string(name);
    FieldCodec<Color>::load(c, *j, ctx);
    return c;
}

// Unlike color, this does not fall back to the standard palette: a name without a string entry
// comes back unchanged.
std::string GamePalette::sprite(std::string_view name, bool colourBlind) {
    const Json* j = paletteEntry(colourBlind, "sprites", name);
    return j && j->is_string() ? j->get<std::string>() : std::string(name);
}

void GamePalette::useColourBlind(bool on) {
    palettes().colourBlind = on;
    std::unordered_map<std::string, std::string> swaps;
    // With the flag off the map stays empty. With it on, a file that lacks this palette yields a
    // null entry here, where find reaches the end, so the map is empty too.
    if (const Json* palette = on ? &palettes().palettes["colourBlind"] : nullptr)
        if (auto it = palette->find("sprites"); it != palette->end() && it->is_object())
            for (const auto& [from, to] : it->items())
                if (to.is_string()) swaps.emplace(from, to.get<std::string>());
    SpriteLibrary::setSubstitutes(std::move(swaps));
}

bool GamePalette::colourBlind() { return palettes().colourBlind; }

} // namespace sd
