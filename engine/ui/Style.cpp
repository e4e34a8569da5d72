/*
 * Looks up named colours, font sizes and sprites in one JSON sheet shared by the whole process.
 * The getters go through entry, which has the default sheet loaded on first use, and each logs and
 * returns a fallback when its name is missing.
 */
#include "engine/ui/Style.h"

#include "engine/platform/Log.h"
#include "engine/scene/Fields.h"

#include <fstream>
#include <optional>

namespace sd {
namespace {

constexpr float fallbackFontSize = 44;

struct Sheet {
    std::string path;
    Json json = Json::object();
};

std::optional<Sheet>& current() {
    static std::optional<Sheet> sheet;
    return sheet;
}

const Sheet& sheet() {
    // load fills current() even when the file cannot be read, so the dereference below holds and a
    // bad file is not read again on every lookup.
    if (!current()) Style::load(SD_CONTENT_DIR "/ui/style.json");
    return *current();
}

// The returned pointer leads into the current sheet, so it must not be kept across a load.
const Json* entry(std::string_view section, std::string_view name) {
    const Sheet& s = sheet();
    auto group = s.json.find(section);
    if (group == s.json.end() || !group->is_object()) return nullptr;
    auto it = group->find(name);
    return it == group->end() ? nullptr : &*it;
}

} // namespace

void Style::load(const std::string& path) {
    Sheet s{path};
    std::ifstream in(path);
    // With exceptions off, malformed text gives a discarded value, which fails the is_object test
    // below and leaves the sheet empty.
    Json read = Json::parse(in, nullptr, false);
    if (!in.is_open())
        Log::warn("Style: cannot open {}; default look", path);
    else if (!read.is_object())
        Log::warn("Style: {} is not a JSON object; default look", path);
    else
        s.json = std::move(read);
    current() = std::move(s);
}

Color Style::color(std::string_view name) {
    Color c = Color::white();
    if (const Json* j = entry("palette", name)) {
        LoadContext ctx;
        ctx.where = sheet().path + " colour " + std::string(name);
        FieldCodec<Color>::load(c, *j, ctx);
    } else {
        Log::warn("Style: no colour '{}'; white", name);
    }
    return c;
}

float Style::fontSize(std::string_view name) {
    const Json* j = entry("fontSizes", name);
    if (j && j->is_number() && j->get<float>() > 0) return j->get<float>();
    Log::warn("Style: no font size '{}'; {}", name, fallbackFontSize);
    return fallbackFontSize;
}

std::string Style::sprite(std::string_view name) {
    const Json* j = entry("sprites", name);
    if (j && j->is_string()) return j->get<std::string>();
    Log::warn("Style: no sprite '{}'; white", name);
    return "white";
}

} // namespace sd
