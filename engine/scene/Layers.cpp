/*
 * Keeps one process-wide table of 32 layer names and parses layers and layer masks from JSON
 * against it. Names must be defined before content that uses them is read, because an unknown name
 * is an error. Both read functions return nullopt on bad input and write the reason only if the
 * caller passed an error string.
 */
#include "engine/scene/Layers.h"

#include "engine/platform/Log.h"

#include <array>

namespace sd {
namespace {

// Built on first use, so layer 0 has its name before any define or lookup can see the table.
std::array<std::string, Layers::count>& table() {
    static std::array<std::string, Layers::count> names = [] {
        std::array<std::string, Layers::count> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}

} // namespace

bool Layers::define(int layer, std::string name) {
    if (layer < 0 || layer >= count || name.empty()) {
        Log::error("layer {} '{}' cannot be named: layers are 0 to {} with a name", layer, name, count - 1);
        return false;
    }
    std::optional<int> taken = find(name);
    // A name belongs to one layer and a layer keeps its first name, but repeating the same pair
    // succeeds. After define(8, "Doll"), defining 9 as "Doll" or 8 as "Placers" fails.
    if ((taken && *taken != layer) || (!table()[layer].empty() && table()[layer] != name)) {
        Log::error("layer {} '{}' clashes with a layer named before", layer, name);
        return false;
    }
    table()[layer] = std::move(name);
    return true;
}

std::optional<int> Layers::find(std::string_view name) {
    for (int i = 0; i < count; ++i)
        if (!table()[i].empty() && table()[i] == name) return i;
    return std::nullopt;
}

std::string_view Layers::name(int layer) {
    return layer >= 0 && layer < count ? std::string_view(table()[layer]) : std::string_view();
}

std::string Layers::names() {
    std::string list;
    for (const std::string& n : table())
        if (!n.empty()) list += (list.empty() ? "" : ", ") + n;
    return list;
}

std::optional<int> Layers::read(const Json& j, std::string* error) {
    auto fail = [error](std::string text) -> std::optional<int> {
        if (error) *error = std::move(text);
        return std::nullopt;
    };
    if (j.is_number_integer()) {
        long long n = j.get<long long>();
        // The range is checked while the value is still wide; narrowed first, 4294967304 would
        // pass as layer 8.
        if (n < 0 || n >= count) return fail(fmt::format("layer {} is outside 0 to {}", n, count - 1));
        return int(n);
    }
    if (j.is_string()) {
        if (std::optional<int> layer = find(j.get<std::string>())) return layer;
        return fail(fmt::format("unknown layer '{}' (layers: {})", j.get<std::string>(), names()));
    }
    return fail("expected a layer name or number");
}

std::optional<LayerMask> LayerMask::read(const Json& j, std::string* error) {
    auto fail = [error](std::string text) -> std::optional<LayerMask> {
        if (error) *error = std::move(text);
        return std::nullopt;
    };
    if (j.is_number_integer()) {
        // Signed -1 is the conventional "every layer".
        long long n = j.get<long long>();
        if (n < -1 || n > 0xFFFFFFFFll) return fail(fmt::format("layer mask {} is not 32 bits", n));
        // The conversion wraps modulo 2^32, so -1 becomes 0xFFFFFFFF with all 32 bits set.
        return LayerMask(std::uint32_t(n));
    }
    // Ors one bit per name, so repeats do no harm and an empty list gives mask 0. With "Doll" on
    // layer 8, ["Doll"] gives 1 << 8 = 256.
    auto layersOf = [&](const Json& list) -> std::optional<LayerMask> {
        LayerMask mask;
        for (const Json& item : list) {
            if (!item.is_string()) return fail("expected layer names in the mask's list");
            std::optional<int> layer = Layers::read(item, error);
            // Layers::read has already written the error text.
            if (!layer) return std::nullopt;
            mask.bits |= 1u << *layer;
        }
        return mask;
    };
    if (j.is_string()) return layersOf(Json::array({j}));
    if (j.is_array()) return layersOf(j);
    if (j.is_object() && j.size() == 1 && j.contains("allBut") && j["allBut"].is_array()) {
        std::optional<LayerMask> left = layersOf(j["allBut"]);
        if (!left) return std::nullopt;
        // Unnamed layers are included as well: with "Doll" on 8 the result is ~256 = 4294967039,
        // and an empty list gives every layer.
        return LayerMask(~left->bits);
    }
    return fail("expected a layer mask: a number, a layer name, a list of names or {\"allBut\": [names]}");
}

} // namespace sd
