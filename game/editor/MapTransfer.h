#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sd {

// Sharing a player's map as one file: its index record, its objects and its picture. An imported file is
// checked whole before anything is stored, and becomes a new map under the next free id.
//
// The file is JSON: {"stuntdollMap": 1, "map": {index record}, "objects": [object records],
// "screenshot": base64 PNG or absent}; records have the members of the editor's own files.
class MapTransfer {
public:
    MapTransfer() = delete;

    /// Largest file read, bytes.
    static constexpr std::size_t maxFileBytes = 4u << 20;
    /// Most objects one map may bring.
    static constexpr std::size_t maxObjects = 4000;
    /// Positions stay within this distance of the origin on each axis.
    static constexpr float maxCoordinate = 2000;
    /// Scales lie above 0 and up to this.
    static constexpr float maxScale = 100;
    /// Largest side of the picture, pixels.
    static constexpr int maxPictureSide = 1024;

    // Why a map was refused: the language packs' caption `key`, its English `pattern` with {0}, {1}, ...
    // filled from `values`, and a technical `detail` for the log and the command line only.
    struct Refusal {
        std::string key;
        std::string pattern;
        std::vector<std::string> values = {};
        std::string detail = {};
    };

    struct Result {
        int id = 0; ///< The map exported, or the new map's id; 0 when refused.
        std::optional<Refusal> refusal;
        bool ok() const { return !refusal; }
        // Why it was refused, in English with its detail; empty on success.
        std::string error() const;
        // Why it was refused, in the player's language.
        std::string reasonForPlayer() const;
    };

    // Writes map `id` (not deleted) to `file`; only its existing objects go, numbered 1, 2, ...
    static Result exportMap(int id, const std::filesystem::path& file);
    // Checks `file` and stores it as a new map (best score 0); on refusal nothing is stored.
    static Result importMap(const std::filesystem::path& file);
    // The same from the file's text.
    static Result importText(std::string_view text);
};

} // namespace sd
