/*
 * Maps names to files below one root folder and reads, writes, checks or removes them there. Each
 * method that takes a name passes it through resolve first, and a refused name ends the call with
 * an empty or false result before the disk is touched. set has to succeed before that, because an
 * empty root refuses every name. The root is a plain global without a lock, so set must not run
 * while another thread uses the class.
 */
#include "engine/platform/DataDir.h"

#include "engine/platform/FileIo.h"
#include "engine/platform/Log.h"

#include <SDL.h>

namespace sd {
namespace {

std::filesystem::path root;

std::optional<std::filesystem::path> resolve(std::string_view name) {
    if (root.empty()) {
        Log::warn("DataDir: no data directory set, refusing \"{}\"", name);
        return std::nullopt;
    }
    std::string_view relative = name;
    std::string rootText = root.string() + "/";
    // The full-path form is tested first because it also starts with a slash. With root
    // /data/game, stripping just the slash from "/data/game/a.json" would give
    // /data/game/data/game/a.json.
    if (relative.starts_with(rootText))
        relative.remove_prefix(rootText.size());
    else if (relative.starts_with('/'))
        relative.remove_prefix(1);

    std::filesystem::path candidate(relative);
    // Joining an absolute path to root would discard root, so "//a.json", still absolute after
    // losing one slash, is refused. An embedded null would cut the name short once it reaches the
    // system as a C string.
    bool escapes =
        relative.empty() || relative.find('\0') != std::string_view::npos || candidate.is_absolute();
    // Whole components are compared: "a..b.json" passes, while "maps/../a.json" is refused even
    // though it would end up inside.
    for (const auto& part : candidate)
        if (part == "..") escapes = true;
    if (escapes || !candidate.has_filename()) {
        Log::warn("DataDir: refusing \"{}\", it does not name a file inside the data directory", name);
        return std::nullopt;
    }
    return root / candidate;
}

template <typename Content> bool writeFile(std::string_view name, const Content& content) {
    auto target = resolve(name);
    if (!target) return false;
    std::error_code error;
    // The error is not examined here: if the folder is missing, the write below fails and returns
    // false.
    std::filesystem::create_directories(target->parent_path(), error);
    return writeFileAtomically(*target, content);
}

void removeTemporaryFiles(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!isTemporaryFileName(entry.path().filename().string())) continue;
        Log::info("DataDir: removing {} left by an interrupted write", entry.path().filename().string());
        std::filesystem::remove(entry.path(), error);
    }
}

} // namespace

bool DataDir::set(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error).lexically_normal();
    // A trailing slash leaves an empty last component; dropping it stores "/data/game/" as
    // "/data/game", so the prefix that resolve builds ends in exactly one slash.
    if (!absolute.has_filename()) absolute = absolute.parent_path();
    std::filesystem::create_directories(absolute, error);
    std::error_code statError;
    // The outcome is judged by what is on disk. The separate statError keeps the creation error
    // intact for the message.
    if (!std::filesystem::is_directory(absolute, statError)) {
        std::string reason = std::filesystem::exists(absolute, statError) ? "it exists and is not a directory"
                             : error                                      ? error.message()
                                                                          : "it cannot be created";
        Log::error("DataDir: cannot use {}: {}", absolute.string(), reason);
        return false;
    }
    // Assigned only after the checks, so a failed set leaves the previous directory in use.
    root = absolute;
    removeTemporaryFiles(root);
    return true;
}

const std::filesystem::path& DataDir::path() { return root; }

std::filesystem::path DataDir::defaultPath() {
    char* pref = SDL_GetPrefPath("Stuntdoll", "Stuntdoll");
    if (!pref) {
        Log::warn("DataDir: no per-user directory: {}", SDL_GetError());
        return {};
    }
    std::filesystem::path result(pref);
    // SDL allocated the string, so SDL has to free it, after the path has copied it.
    SDL_free(pref);
    return result;
}

bool DataDir::exists(std::string_view name) {
    auto target = resolve(name);
    std::error_code error;
    return target && std::filesystem::is_regular_file(*target, error);
}

std::optional<std::string> DataDir::readText(std::string_view name) {
    auto target = resolve(name);
    if (!target) return std::nullopt;
    return readFileText(*target);
}

bool DataDir::writeText(std::string_view name, std::string_view text) { return writeFile(name, text); }

std::optional<std::vector<std::uint8_t>> DataDir::readBytes(std::string_view name) {
    auto target = resolve(name);
    if (!target) return std::nullopt;
    return readFileBytes(*target);
}

bool DataDir::writeBytes(std::string_view name, const std::vector<std::uint8_t>& bytes) {
    return writeFile(name, std::span<const std::uint8_t>(bytes));
}

bool DataDir::remove(std::string_view name) {
    auto target = resolve(name);
    if (!target) return false;
    std::error_code error;
    // A missing file returns false without setting error, so just real failures are logged.
    bool removed = std::filesystem::remove(*target, error);
    if (error) Log::warn("DataDir: cannot remove {}: {}", target->string(), error.message());
    return removed;
}

std::string DataDir::fullPath(std::string_view name) {
    auto target = resolve(name);
    return target ? target->string() : std::string();
}

} // namespace sd
