#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

// The player's private directory: saved maps, screenshots, the preference database.
//
// Names are relative to the directory and may start with a slash the way the game composes them
// ("/LevelEditor.json"); a full path that already points inside the directory is accepted too. A name
// that could leave the directory (a ".." part, a path still absolute after its one leading slash) is
// refused with a log line. Every write is atomic: after a crash the file holds its old or its new content.
class DataDir {
public:
    // Creates the directory when needed and removes temporary files left by interrupted writes.
    static bool set(const std::filesystem::path& path);
    static const std::filesystem::path& path();
    // The per-user directory the desktop provides for this game (empty when there is none).
    static std::filesystem::path defaultPath();

    static bool exists(std::string_view name);
    static std::optional<std::string> readText(std::string_view name);
    static bool writeText(std::string_view name, std::string_view text);
    static std::optional<std::vector<std::uint8_t>> readBytes(std::string_view name);
    static bool writeBytes(std::string_view name, const std::vector<std::uint8_t>& bytes);
    // True when the file existed and is gone.
    static bool remove(std::string_view name);
    // The file's full path; empty when the name is refused.
    static std::string fullPath(std::string_view name);
};

} // namespace sd
