/*
 * Sends each message to every registered LogCapture and, from the print level upward, to stderr.
 * Captures register themselves on construction and leave on destruction. One mutex guards the
 * list, the print level and the lines stored in the captures, so a capture can be read while other
 * threads log.
 */
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace sd {
namespace {

std::mutex logMutex;
std::vector<LogCapture*> captures;
LogLevel printLevel = LogLevel::Info;

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

} // namespace

void Log::write(LogLevel level, std::string_view text) {
    std::lock_guard lock(logMutex);
    // Captures are filled before the level test, so they also receive messages too minor to print.
    for (LogCapture* capture : captures) {
        capture->lines_.emplace_back(text);
        capture->levels_.push_back(level);
    }
    // The explicit length is needed because a string_view need not end in a null.
    if (level >= printLevel)
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), int(text.size()), text.data());
}

void Log::setPrintLevel(LogLevel level) {
    std::lock_guard lock(logMutex);
    printLevel = level;
}

LogCapture::LogCapture() {
    std::lock_guard lock(logMutex);
    captures.push_back(this);
}

LogCapture::~LogCapture() {
    // Waits for a write in progress, which may be appending to this capture.
    std::lock_guard lock(logMutex);
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<std::string> LogCapture::warnings() const {
    std::lock_guard lock(logMutex);
    std::vector<std::string> found;
    // lines_ and levels_ grow together in write, so one index fits both.
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (levels_[i] >= LogLevel::Warning) found.push_back(lines_[i]);
    return found;
}

bool LogCapture::contains(std::string_view text) const {
    std::lock_guard lock(logMutex);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

} // namespace sd
