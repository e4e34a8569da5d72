#pragma once

#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

enum class LogLevel { Debug, Info, Warning, Error };

// The debug log. Lines go to standard error; tests capture them with LogCapture.
class Log {
public:
    static void write(LogLevel level, std::string_view text);

    template <typename... Args> static void debug(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void info(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void warn(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void error(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    // Lines below this level are not printed (they still reach captures).
    static void setPrintLevel(LogLevel level);
};

// Collects every line written while it lives (nested captures all receive them).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // The warning and error lines alone.
    std::vector<std::string> warnings() const;
    bool contains(std::string_view text) const;
    void clear() {
        lines_.clear();
        levels_.clear();
    }

private:
    friend class Log;
    std::vector<std::string> lines_;
    std::vector<LogLevel> levels_;
};

} // namespace sd
