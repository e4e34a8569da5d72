/*
 * Runs a JSON list of steps against a host, one after the other, and reports failures as JSON
 * lines followed by a summary. runStep() finds the kind of a step, checks its argument, and then
 * injects input, advances frames, changes preferences or the clock, or compares a value from
 * StateDump. Failing steps are counted and do not stop the script, and the exit code is 1 if there
 * was any. Time passes for the game just in the steps that advance frames, so the order of steps
 * is part of a script's meaning.
 */
#include "app/lib/ScriptRunner.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Json.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/StateDump.h"

#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <limits>
#include <sstream>

namespace sd {
namespace {

// Has to equal the fixed step of the host's advanceFrame(), or waits given in seconds would last a
// different time in the game.
constexpr float frameSeconds = 1.f / 60.f;
// The frame counter is an int; a wait that would run it past its end is refused.
constexpr double maxSeconds = std::numeric_limits<int>::max() / 2 * double(frameSeconds);

// The frames of `seconds` of virtual time; nothing for a negative, non-finite or too long time.
std::optional<int> framesFor(const Json& seconds) {
    if (!seconds.is_number()) return std::nullopt;
    double value = seconds.get<double>();
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(value >= 0 && value <= maxSeconds)) return std::nullopt;
    // Rounds up to whole frames: 0.5 s is 30 and 0.02 s is 2. The small subtraction keeps a
    // division that lands a hair above a whole number from costing an extra frame.
    return std::max(0, int(std::ceil(value / frameSeconds - 1e-6)));
}

// A JSON integer from `low` to `high`; nothing for anything else.
std::optional<int> intIn(const Json& value, long long low, long long high) {
    // A number written as 2.0 is a float in JSON and is refused.
    if (!value.is_number_integer()) return std::nullopt;
    // An unsigned value is compared in its own type, so one too large for a signed number cannot
    // turn negative and slip through. It needs no lower test because callers pass lower limits of
    // 0 or less.
    if (value.is_number_unsigned() ? value.get<unsigned long long>() > (unsigned long long)high
                                   : value.get<long long>() < low || value.get<long long>() > high)
        return std::nullopt;
    return int(value.get<long long>());
}

// Stored text is not always valid UTF-8; it must not stop a report or a dump from being written.
std::string dumpText(const Json& value, int indent = -1) {
    // The library throws on invalid UTF-8 by default; this handler puts a replacement character
    // there.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::optional<Vector2> readPoint(const Json& j) {
    // A missing member reads as null, so one type test covers both an absent and a non-numeric
    // coordinate.
    if (!j.is_object() || !j.value("x", Json()).is_number() || !j.value("y", Json()).is_number())
        return std::nullopt;
    return Vector2{j["x"].get<float>(), j["y"].get<float>()};
}

} // namespace

// Compares by the types found and yields false where an operator does not fit them. Callers need
// not check types first.
bool ScriptRunner::compare(const Json& actual, std::string_view op, const Json& expected) {
    // Numbers are compared as doubles, so 1 equals 1.0 whichever way each is stored. Other values
    // go by JSON equality, where the text "1" differs from the number 1.
    if (op == "==")
        return actual.is_number() && expected.is_number() ? actual.get<double>() == expected.get<double>()
                                                          : actual == expected;
    // The exact opposite of "==", so values of different types satisfy it.
    if (op == "!=") return !compare(actual, "==", expected);
    // Means a substring for text, an equal element for an array and an existing key for an object.
    // Array elements go through "==", so [1.0, 2] contains 1.
    if (op == "contains") {
        if (actual.is_string() && expected.is_string())
            return actual.get<std::string>().find(expected.get<std::string>()) != std::string::npos;
        if (actual.is_array())
            for (const Json& item : actual)
                if (compare(item, "==", expected)) return true;
        if (actual.is_object() && expected.is_string()) return actual.contains(expected.get<std::string>());
        return false;
    }
    bool numbers = actual.is_number() && expected.is_number();
    bool strings = actual.is_string() && expected.is_string();
    // Ordering a number against text, or any other pair of kinds, is false for all four operators,
    // including <= and >=.
    if (!numbers && !strings) return false;
    // Reduces both kinds to a sign: 3 against 5 gives -1, 5 against 3 gives 1 and equal numbers
    // give 0. Text uses the sign of its byte order comparison.
    int order = numbers ? (actual.get<double>() < expected.get<double>()
                               ? -1
                               : actual.get<double>() > expected.get<double>())
                        : actual.get<std::string>().compare(expected.get<std::string>());
    if (op == "<") return order < 0;
    if (op == "<=") return order <= 0;
    if (op == ">") return order > 0;
    if (op == ">=") return order >= 0;
    return false;
}

int ScriptRunner::runFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // A file that cannot be opened, text that is not JSON and JSON that is not an array all end in
    // the same report.
    std::optional<Json> steps = in ? parseJson(text.str()) : std::nullopt;
    if (!steps || !steps->is_array()) {
        out_ << dumpText(Json{{"error", "the script must be a readable JSON array of steps"}, {"file", path}})
             << "\n";
        // Uses the same wording as the normal summary, so whoever reads the output finds a result
        // line in this case too.
        out_ << "script: 0 passed, 1 failed\n";
        return 1;
    }
    return run(*steps);
}

int ScriptRunner::run(const Json& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // A step of an unexpected shape fails on its own; the script goes on with the next one.
        try {
            runStep(i, steps[i]);
        } catch (const std::exception& error) {
            // For example, a drag whose frames member is text makes the JSON library throw, and
            // this turns it into an ordinary failed step.
            fail(i, {{"error", "step could not run"}, {"reason", error.what()}});
        }
    }
    // Passed counts successful expect steps, while failed counts failing steps of every kind. A
    // script without expects can therefore end with 0 passed and still return 0.
    out_ << "script: " << passed_ << " passed, " << failed_ << " failed\n";
    return failed_ == 0 ? 0 : 1;
}

void ScriptRunner::frames(int count) {
    for (int i = 0; i < count; ++i)
        host_.advanceFrame();
}

void ScriptRunner::fail(std::size_t index, Json report) {
    ++failed_;
    // The index counts from 0. Each report is printed without indentation, so it takes exactly one
    // line.
    report["step"] = index;
    out_ << dumpText(report) << "\n";
}

void ScriptRunner::runStep(std::size_t index, const Json& step) {
    static const char* const kinds[] = {
        "frames",     "seconds",   "keyDown", "keyUp", "key",    "touch",  "click", "tap",
        "tapText",    "waitState", "shot",    "dump",  "pref",   "expect", "clock", "realSeconds",
        "replayTime", "remember",  "mouse",   "drag",  "scroll", "type"};
    std::string kind;
    if (step.is_object())
        for (const char* k : kinds)
            if (step.contains(k)) kind = k;
    if (kind.empty()) return fail(index, {{"error", "unknown or malformed step"}, {"step", step}});
    const Json& arg = step[kind];

    // The branches below combine the kind with a type test where they can. A known kind with the
    // wrong type of argument matches none of them and reaches the report at the end.
    if (kind == "frames") {
        auto count = intIn(arg, 0, std::numeric_limits<int>::max() / 2);
        if (!count) return fail(index, {{"error", "frames needs a whole number from 0 to 1073741823"}});
        return frames(*count);
    }
    if (kind == "seconds") {
        auto count = framesFor(arg);
        if (!count)
            return fail(index,
                        {{"error", fmt::format("seconds needs a number from 0 to {:.0f}", maxSeconds)}});
        return frames(*count);
    }
    if ((kind == "keyDown" || kind == "keyUp" || kind == "key") && arg.is_string()) {
        const std::string name = arg.get<std::string>();
        if (kind == "key") {
            if (!host_.key(name, true)) return fail(index, {{"error", "unknown key"}, {"key", name}});
            // The key is held for one frame and released in the next, so a key step takes two
            // frames. The separate keyDown leaves it held until a keyUp.
            host_.advanceFrame();
            host_.key(name, false);
            return host_.advanceFrame();
        }
        if (!host_.key(name, kind == "keyDown"))
            return fail(index, {{"error", "unknown key"}, {"key", name}});
        return host_.advanceFrame();
    }
    if (kind == "touch") {
        auto point = readPoint(arg);
        std::string phase = arg.is_object() ? arg.value("phase", "") : "";
        // Without a valid point the host is not called, so a malformed step injects nothing.
        if (!point || !host_.touch(phase, *point))
            return fail(index, {{"error", "touch needs phase, x and y"}});
        return host_.advanceFrame();
    }
    if (kind == "mouse") {
        auto point = readPoint(arg);
        std::string phase = arg.is_object() ? arg.value("phase", "") : "";
        if (!point || !host_.mouse(phase, *point))
            return fail(index, {{"error", "mouse needs phase, x and y"}});
        return host_.advanceFrame();
    }
    if (kind == "drag") {
        auto from = arg.is_object() ? readPoint(arg.value("from", Json())) : std::nullopt;
        auto to = arg.is_object() ? readPoint(arg.value("to", Json())) : std::nullopt;
        // Frames defaults to 10, and an argument that is not an object gives 0, which the next
        // test refuses.
        int steps = arg.is_object() ? arg.value("frames", 10) : 0;
        if (!from || !to || steps < 1 || steps > 100000)
            return fail(index, {{"error", "drag needs from, to and frames (1 or more)"}});
        host_.mouse("down", *from);
        host_.advanceFrame();
        for (int i = 1; i <= steps; ++i) {
            // Runs from 1/steps to exactly 1, so the last move lands on the end point before the
            // button is released. With press and release, a drag of 10 takes 12 frames.
            float t = float(i) / float(steps);
            host_.mouse("move", *from + (*to - *from) * t);
            host_.advanceFrame();
        }
        host_.mouse("up", *to);
        return host_.advanceFrame();
    }
    if (kind == "scroll" && arg.is_number()) {
        host_.scroll(arg.get<float>());
        return host_.advanceFrame();
    }
    if (kind == "type" && arg.is_string()) {
        host_.type(arg.get<std::string>());
        return host_.advanceFrame();
    }
    if (kind == "click") {
        auto point = readPoint(arg);
        if (!point) return fail(index, {{"error", "click needs x and y"}});
        // No frame is advanced here because click() runs its own two.
        return host_.click(*point);
    }
    if ((kind == "tap" || kind == "tapText") && arg.is_string()) {
        const std::string target = arg.get<std::string>();
        // The position is looked up when the step runs, so a tap follows the current layout. A
        // target that has yet to appear needs a waiting step before it.
        auto centre = kind == "tap" ? host_.nodeCenter(target) : host_.textCenter(target);
        if (!centre) return fail(index, {{"error", "no visible UI node"}, {kind, target}});
        return host_.click(*centre);
    }
    if (kind == "waitState" && arg.is_string()) {
        Json timeout = step.contains("timeout") ? step["timeout"] : Json(10.0);
        auto frameLimit = framesFor(timeout);
        if (!frameLimit)
            return fail(index, {{"error", fmt::format("timeout needs a number of seconds from 0 to {:.0f}",
                                                      maxSeconds)}});
        int limit = *frameLimit;
        // Checks once more than it advances, so the state after the last frame still counts and a
        // timeout of 0 is a single check. The default of 10 seconds allows 600 frames.
        for (int i = 0; i <= limit; ++i) {
            Json state = StateDump::read("game.state");
            if (state == arg) return;
            if (i < limit) host_.advanceFrame();
        }
        return fail(index, {{"error", "state not reached in time"},
                            {"expected", arg},
                            {"actual", StateDump::read("game.state")},
                            {"timeout", timeout}});
    }
    if (kind == "shot" && arg.is_string()) {
        if (!host_.screenshot(arg.get<std::string>()))
            return fail(index, {{"error", "screenshot failed"}, {"file", arg}});
        return;
    }
    if (kind == "dump" && arg.is_string()) {
        std::ofstream out(arg.get<std::string>());
        out << dumpText(StateDump::collect(), 2) << "\n";
        // One test after writing also covers a file that could not be opened, since writing to
        // such a stream leaves it failed.
        if (!out) return fail(index, {{"error", "dump not written"}, {"file", arg}});
        return;
    }
    if (kind == "pref" && arg.is_object() && arg.value("key", Json()).is_string()) {
        const std::string key = arg["key"].get<std::string>();
        // If several value members are present, int is taken before float and float before string.
        // An unsuitable int fails the step and does not fall through to the others.
        if (arg.contains("int")) {
            auto value = intIn(arg["int"], std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            if (!value) return fail(index, {{"error", "pref int needs a whole number in the 32-bit range"}});
            return Prefs::setInt(key, *value);
        }
        if (arg.contains("float") && arg["float"].is_number())
            return Prefs::setFloat(key, arg["float"].get<float>());
        if (arg.contains("string") && arg["string"].is_string())
            return Prefs::setString(key, arg["string"].get<std::string>());
        return fail(index, {{"error", "pref needs key and one of int, float, string"}});
    }
    if (kind == "expect" && arg.is_object() && arg.value("path", Json()).is_string()) {
        const std::string path = arg["path"].get<std::string>();
        if (arg.contains("op") && !arg["op"].is_string())
            return fail(index, {{"error", "expect op must be text: == != < <= > >= contains"}});
        const std::string op = arg.value("op", "==");
        // "remembered": a value a remember step kept, in place of "value".
        const Json remembered = arg.value("remembered", Json());
        // Checked first because looking up an unknown name would yield null, and the comparison
        // would then run against a value nobody stored.
        if (remembered.is_string() && !remembered_.contains(remembered.get<std::string>()))
            return fail(index, {{"error", "nothing remembered under that name"}, {"remembered", remembered}});
        // With neither "remembered" text nor "value" given, the expected value is null.
        const Json expected =
            remembered.is_string() ? remembered_[remembered.get<std::string>()] : arg.value("value", Json());
        Json actual = StateDump::read(path);
        if (compare(actual, op, expected)) {
            ++passed_;
            return;
        }
        return fail(index, {{"path", path}, {"op", op}, {"expected", expected}, {"actual", actual}});
    }
    if (kind == "clock" && arg.is_object() && arg.value("date", Json()).is_string()) {
        auto time = Clock::parseLocalTime(arg["date"].get<std::string>());
        if (!time) return fail(index, {{"error", "clock needs a date YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS"}});
        // Sets the clock without running a frame, so the game meets the new date in the next step
        // that advances one.
        return Clock::setNow(*time);
    }
    // Moves the clock in one jump, unlike a seconds step, which simulates each frame on the way.
    // The limit is a little over three years.
    if (kind == "realSeconds" && arg.is_number() && arg.get<double>() >= 0 && arg.get<double>() <= 1e8)
        return Clock::advance(arg.get<double>());
    if (kind == "remember" && arg.is_object() && arg.value("as", Json()).is_string() &&
        arg.value("path", Json()).is_string()) {
        // Keeps the value as it is now for a later expect to compare with. Using the same name
        // again replaces it.
        remembered_[arg["as"].get<std::string>()] = StateDump::read(arg["path"].get<std::string>());
        return;
    }
    if (kind == "replayTime" && arg.is_number()) {
        if (!host_.setReplayTime(arg.get<double>())) return fail(index, {{"error", "no replay is open"}});
        // The frame lets the game take up the new replay time before the next step looks at it.
        return host_.advanceFrame();
    }
    fail(index, {{"error", "unknown or malformed step"}, {"step", step}});
}

} // namespace sd
