/*
 * Reads whole files into memory and replaces files in one step by way of a temporary sibling. The
 * write path runs from temporarySibling through writeAll, fsync and rename to syncFolder, and that
 * order is what keeps a half-written file from appearing under the target name. Failures come back
 * as an empty optional or false, with errno supplying the reason in the log.
 */
#include "engine/platform/FileIo.h"

#include "engine/platform/Log.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>

namespace sd {
namespace {

// The first call in process 42 for "save.json" gives ".save.json.tmp-42-0". The process id
// separates programs and the counter separates calls and threads. It stays in the target's folder
// because rename cannot cross file systems.
std::filesystem::path temporarySibling(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::string name = "." + path.filename().string() + std::string(temporaryFileMarker) +
                       std::to_string(getpid()) + "-" + std::to_string(counter++);
    return path.parent_path() / name;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        // write may take fewer bytes than offered: if 4096 of 10000 are accepted, the loop goes on
        // with the remaining 5904. A signal arriving before anything was written gives EINTR,
        // which just means trying again.
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes = bytes.subspan(std::size_t(written));
    }
    return true;
}

bool syncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        if (std::filesystem::exists(path, error))
            Log::warn("Cannot read {}: not a regular file", path.string());
        return std::nullopt;
    }
    // Opening at the end makes tellg return the size. An empty file gives size 0 and an empty
    // vector, which callers can tell from the empty optional of a failure.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    std::vector<std::uint8_t> bytes(size > 0 ? std::size_t(size) : 0);
    if (size < 0 || !in.seekg(0) || !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        Log::warn("Cannot read {}: {}", path.string(), std::strerror(errno));
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> readFileText(const std::filesystem::path& path) {
    auto bytes = readFileBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary = temporarySibling(path);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::warn("Cannot write {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    // The data must be on disk before the rename; otherwise a crash could leave the new name
    // pointing at missing content.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close comes first in the condition so that the descriptor is released even when writing
    // failed.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        Log::warn("Cannot write {}: {}", path.string(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    // Without this the rename itself may be lost on power failure, bringing the old file back.
    if (!syncFolder(path.parent_path())) Log::warn("Cannot sync the folder of {}", path.string());
    return true;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view text) {
    return writeFileAtomically(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

bool isTemporaryFileName(std::string_view fileName) {
    return fileName.starts_with('.') && fileName.find(temporaryFileMarker) != std::string_view::npos;
}

} // namespace sd
