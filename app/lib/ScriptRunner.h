#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Fields.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace sd {

// What a script drives: the running game, one frame at a time.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // One frame of 1/60 s.
    virtual void advanceFrame() = 0;
    // False when the key name is unknown.
    virtual bool key(std::string_view name, bool down) = 0;
    // phase: "began", "moved" or "ended"; canvas pixels, origin top left.
    virtual bool touch(std::string_view phase, Vector2 position) = 0;
    virtual void click(Vector2 position) = 0;
    // The primary mouse button goes "down" or "up", or the mouse "move"s, at a canvas point.
    virtual bool mouse(std::string_view phase, Vector2 position) = 0;
    // The wheel turns by `delta` notches (positive away from the user).
    virtual void scroll(float delta) = 0;
    // UTF-8 text typed on the keyboard this frame (what the focused text entry receives).
    virtual void type(std::string_view text) = 0;
    virtual std::optional<Vector2> nodeCenter(std::string_view path) = 0;
    virtual std::optional<Vector2> textCenter(std::string_view text) = 0;
    virtual bool screenshot(const std::string& file) = 0;
    // Moves the open replay to `seconds` after the launch; false when no replay is open.
    virtual bool setReplayTime(double seconds) = 0;
};

// Runs a JSON array of steps against a host (see README, "Scripts"). Prints one JSON line per failed
// expectation and a closing line "script: N passed, M failed"; returns 0 when every expectation held.
class ScriptRunner {
public:
    explicit ScriptRunner(ScriptHost& host, std::ostream& out) : host_(host), out_(out) {}

    int run(const Json& steps);
    int runFile(const std::string& path);

    // The comparison behind `expect`; false for ops that do not apply to the values.
    static bool compare(const Json& actual, std::string_view op, const Json& expected);

private:
    void runStep(std::size_t index, const Json& step);
    void fail(std::size_t index, Json report);
    void frames(int count);

    ScriptHost& host_;
    std::ostream& out_;
    int passed_ = 0;
    int failed_ = 0;
    Json remembered_ = Json::object(); // values of remember steps, by name
};

} // namespace sd
