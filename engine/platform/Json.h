#pragma once

#include "engine/platform/FileIo.h"
#include "engine/platform/Log.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace sd {

using Json = nlohmann::json;
// Keeps members in the order they were written, for files whose order is part of the format.
using OrderedJson = nlohmann::ordered_json;

// Deeper documents are refused: copying or walking one would run out of stack.
constexpr int maxJsonDepth = 64;

// The parsed document, or nothing (with a log line) when the text is not valid JSON or nests deeper than
// maxJsonDepth.
template <typename JsonType = Json> std::optional<JsonType> parseJson(std::string_view text) {
    bool tooDeep = false;
    auto limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t, JsonType&) {
        if (depth > maxJsonDepth) tooDeep = true;
        return !tooDeep;
    };
    try {
        JsonType parsed = JsonType::parse(text, limitDepth);
        if (!tooDeep) return parsed;
        Log::warn("Invalid JSON: nested deeper than {} levels", maxJsonDepth);
    } catch (const nlohmann::json::exception& error) {
        Log::warn("Invalid JSON: {}", error.what());
    }
    return std::nullopt;
}

// Content files and tools' output, outside the data directory. Reads log what is missing or invalid.
template <typename JsonType = Json> std::optional<JsonType> readJsonFile(const std::filesystem::path& path) {
    auto text = readFileText(path);
    if (!text) {
        Log::warn("Cannot read JSON file {}", path.string());
        return std::nullopt;
    }
    auto parsed = parseJson<JsonType>(*text);
    if (!parsed) Log::warn("JSON file {} is not valid", path.string());
    return parsed;
}

// Written atomically, indented by two spaces for people to read and diff.
bool writeJsonFile(const std::filesystem::path& path, const OrderedJson& json);

// A path below the game's read-only content folder (the repository's content/ unless set, e.g. by tests).
std::filesystem::path contentPath(std::string_view relative);
void setContentRoot(const std::filesystem::path& root);

} // namespace sd
