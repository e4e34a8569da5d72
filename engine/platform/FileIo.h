#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

// Whole-file reads and crash-safe writes, shared by DataDir and the JSON helpers.

// Nothing when the file is missing (quietly) or unreadable (with a log line).
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path);

std::optional<std::string> readFileText(const std::filesystem::path& path);

// Writes a temporary sibling, syncs it, renames it over `path` and syncs the folder, so a crash at any
// moment leaves either the old file or the new one. False (with a log line) when any step fails.
bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
bool writeFileAtomically(const std::filesystem::path& path, std::string_view text);

// Temporary siblings start with a dot and carry this marker, so no reader mistakes one for its target.
inline constexpr std::string_view temporaryFileMarker = ".tmp-";

// True for the name of a temporary file left behind by an interrupted atomic write.
bool isTemporaryFileName(std::string_view fileName);

} // namespace sd
