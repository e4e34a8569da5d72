#pragma once

// Physics and drawing layers by name. The engine names layer 0 "Default"; the game names its own layers
// once, at start-up, so content can write "layer": "Doll" and masks as names:
//
//   "layer": 8 | "layer": "Doll"
//   "groundLayer": 4294967039 | "Doll" | ["Doll", "Placers"] | {"allBut": ["Doll"]}

#include "engine/scene/Fields.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace sd {

class Layers {
public:
    static constexpr int count = 32;

    // Names a layer; false (with a log line) when the number is out of range or either is taken.
    static bool define(int layer, std::string name);
    static std::optional<int> find(std::string_view name);
    // The layer's name, or "" for an unnamed one.
    static std::string_view name(int layer);
    // Every defined name, for messages.
    static std::string names();

    // A layer written as its number or its name; the error text when it is neither.
    static std::optional<int> read(const Json& j, std::string* error = nullptr);
};

// A set of layers, bit n for layer n. Converts to and from the plain bits the physics queries take.
struct LayerMask {
    std::uint32_t bits = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t b) : bits(b) {}
    constexpr operator std::uint32_t() const { return bits; }

    static constexpr LayerMask of(std::initializer_list<int> layers) {
        std::uint32_t b = 0;
        for (int layer : layers)
            b |= 1u << layer;
        return b;
    }
    constexpr bool contains(int layer) const {
        return layer >= 0 && layer < Layers::count && (bits >> layer) & 1u;
    }

    // A mask written as its number, a layer name, a list of names or {"allBut": [names]}.
    static std::optional<LayerMask> read(const Json& j, std::string* error = nullptr);
};

// Saved as the plain number, so dumps and stored files read the same as before names existed.
template <> struct FieldCodec<LayerMask> {
    static Json save(LayerMask m, const SaveContext&) { return m.bits; }
    static void load(LayerMask& m, const Json& j, LoadContext& ctx) {
        std::string error;
        if (std::optional<LayerMask> read = LayerMask::read(j, &error))
            m = *read;
        else
            detail::logFieldError(ctx, error);
    }
};

} // namespace sd
