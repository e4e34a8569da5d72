/*
 * Runs small JSON scripts through ScriptRunner against a fake host and checks the recorded
 * actions, the report text and the exit code. The fixture registers two state-dump entries that
 * read the host's frame counter, so advancing frames is what changes the state a script sees. Each
 * run() makes a new runner, but the host and the output stream last for the whole test, so counts
 * and text add up over several runs. The Compare tests at the end call the comparison alone,
 * without a host.
 */
#include "app/lib/ScriptRunner.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/StateDump.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

using namespace sd;

namespace {

// Records what the script asked for; "frames" advance a counter the dump exposes.
struct FakeHost : ScriptHost {
    int frames = 0;
    std::vector<std::string> actions;
    void advanceFrame() override { ++frames; }
    // Only "Space" is known. Any other name returns false and is not recorded, which makes the
    // step fail.
    bool key(std::string_view name, bool down) override {
        if (name != "Space") return false;
        actions.push_back(std::string(down ? "down " : "up ") + std::string(name));
        return true;
    }
    // Touches use began, moved and ended, while the mouse below uses down, move and up; any other
    // phase is refused. Coordinates lose their fraction when recorded, which keeps the expected
    // texts short.
    bool touch(std::string_view phase, Vector2 p) override {
        if (phase != "began" && phase != "moved" && phase != "ended") return false;
        actions.push_back(std::string(phase) + " " + std::to_string(int(p.x)) + "," +
                          std::to_string(int(p.y)));
        return true;
    }
    bool mouse(std::string_view phase, Vector2 p) override {
        if (phase != "down" && phase != "move" && phase != "up") return false;
        actions.push_back("mouse " + std::string(phase) + " " + std::to_string(int(p.x)) + "," +
                          std::to_string(int(p.y)));
        return true;
    }
    void scroll(float delta) override { actions.push_back("scroll " + std::to_string(int(delta))); }
    void type(std::string_view text) override { actions.push_back("type " + std::string(text)); }
    void click(Vector2 p) override {
        actions.push_back("click " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    // One node exists, at (960, 540). Other paths and all texts are not found, so a tap on them
    // must fail.
    std::optional<Vector2> nodeCenter(std::string_view path) override {
        return path == "Menu/Play" ? std::optional<Vector2>({960, 540}) : std::nullopt;
    }
    std::optional<Vector2> textCenter(std::string_view) override { return std::nullopt; }
    bool screenshot(const std::string&) override { return false; }
    bool replayOpen = false;
    std::vector<double> replayTimes;
    // A time is recorded only while a replay is open, so replayTimes also shows that a refused
    // step left no trace.
    bool setReplayTime(double seconds) override {
        if (replayOpen) replayTimes.push_back(seconds);
        return replayOpen;
    }
};

// Gives each test a fresh host, a fresh output stream and a preference store of its own.
class Scripts : public ::testing::Test {
protected:
    void SetUp() override {
        // Both entries capture this fixture, so TearDown has to remove them before it is
        // destroyed.
        StateDump::add("frame", [this] { return Json(host.frames); });
        StateDump::add("game", [this] {
            // The state changes at frame 30, which is half a second of script time at 60 frames a
            // second.
            return Json{{"state", host.frames >= 30 ? "POSTGAME" : "SIMULATING"}};
        });
        // The process id keeps test processes that run at the same time out of each other's store.
        dir = std::filesystem::temp_directory_path() / ("sd-script-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Prefs::open(dir / "prefs.db");
    }
    void TearDown() override {
        StateDump::remove("frame");
        StateDump::remove("game");
        // The store is closed before its folder is deleted.
        Prefs::close();
        std::filesystem::remove_all(dir);
    }
    int run(const char* script) {
        ScriptRunner runner(host, out);
        return runner.run(Json::parse(script));
    }
    FakeHost host;
    std::ostringstream out;
    std::filesystem::path dir;
};

} // namespace

// The frame count of 36 is 3 from the first step, 30 from half a second at 60 frames a second, and
// 3 from the input steps that follow.
TEST_F(Scripts, StepsDriveTheHostAndExpectationsPass) {
    int code = run(
        R"([{"frames": 3}, {"seconds": 0.5}, {"key": "Space"}, {"touch": {"phase": "began", "x": 10, "y": 20}},
                      {"tap": "Menu/Play"}, {"pref": {"key": "Coin", "int": 5}},
                      {"expect": {"path": "frame", "op": "==", "value": 36}}])");
    EXPECT_EQ(code, 0) << out.str();
    // A key step that gives only a name presses and releases the key, and the tap becomes a click
    // at the centre of the node.
    EXPECT_EQ(host.actions,
              (std::vector<std::string>{"down Space", "up Space", "began 10,20", "click 960,540"}));
    EXPECT_EQ(Prefs::getInt("Coin"), 5);
    // Only the expectation counts as passed; steps that merely act are not counted.
    EXPECT_NE(out.str().find("script: 1 passed, 0 failed"), std::string::npos);
}

// With 2 frames from (0, 0) to (100, 50) the moves land at 1/2 and 2/2 of the way, (50, 25) and
// (100, 50), and the release repeats the end point. A drag over 0 frames is refused before it
// presses anything, so it adds no action, and "hover" is a phase the fake host does not know.
TEST_F(Scripts, DragPressesMovesInStepsAndReleases) {
    int code = run(R"([{"drag": {"from": {"x": 0, "y": 0}, "to": {"x": 100, "y": 50}, "frames": 2}},
                      {"mouse": {"phase": "down", "x": 5, "y": 6}}, {"scroll": -2}, {"type": "Rampe ü"},
                      {"drag": {"from": {"x": 0, "y": 0}, "to": {"x": 1, "y": 1}, "frames": 0}},
                      {"mouse": {"phase": "hover", "x": 5, "y": 6}}])");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(host.actions,
              (std::vector<std::string>{"mouse down 0,0", "mouse move 50,25", "mouse move 100,50",
                                        "mouse up 100,50", "mouse down 5,6", "scroll -2", "type Rampe ü"}));
    EXPECT_NE(out.str().find("drag needs from, to and frames"), std::string::npos);
    EXPECT_NE(out.str().find("mouse needs phase, x and y"), std::string::npos);
}

// Each of the five steps fails for a different reason, and the later ones still run after the
// first failure.
TEST_F(Scripts, FailedExpectationsAreReportedAndExitOne) {
    int code = run(
        R"([{"expect": {"path": "frame", "op": ">", "value": 0}}, {"tap": "Nowhere"}, {"key": "NoSuchKey"},
                      {"bogus": 1}, {"expect": {"path": "missing.path", "op": "==", "value": 1}}])");
    EXPECT_EQ(code, 1);
    std::string text = out.str();
    EXPECT_NE(text.find(R"("path":"frame")"), std::string::npos);
    // No step has advanced a frame yet, so the report must show the real value 0 next to the
    // failed "> 0".
    EXPECT_NE(text.find(R"("actual":0)"), std::string::npos);
    EXPECT_NE(text.find("no visible UI node"), std::string::npos);
    EXPECT_NE(text.find("unknown key"), std::string::npos);
    EXPECT_NE(text.find("unknown or malformed step"), std::string::npos);
    // Steps that fail to act, such as the tap and the unknown key, count as failures just like
    // expectations do.
    EXPECT_NE(text.find("script: 0 passed, 5 failed"), std::string::npos);
}

TEST_F(Scripts, WaitStateAdvancesUntilTheStateOrTimesOut) {
    EXPECT_EQ(run(R"([{"waitState": "POSTGAME", "timeout": 1}])"), 0);
    // The wait ends as soon as the state appears, at frame 30, and does not use up its timeout of
    // 60 frames.
    EXPECT_EQ(host.frames, 30);
    EXPECT_EQ(run(R"([{"waitState": "PAUSE", "timeout": 0.5}])"), 1);
    // The second wait starts from frame 30 and never sees its state, so it runs the full half
    // second: 30 + 30 = 60.
    EXPECT_EQ(host.frames, 60);
    EXPECT_NE(out.str().find("state not reached in time"), std::string::npos);
}

TEST_F(Scripts, ReplayTimeMovesAnOpenReplayAndFailsWithoutOne) {
    // No replay is open, so the step fails, and the time 1.5 must not appear among the recorded
    // ones below.
    EXPECT_EQ(run(R"([{"replayTime": 1.5}])"), 1);
    EXPECT_NE(out.str().find("no replay is open"), std::string::npos);
    host.replayOpen = true;
    // The first step moves the replay; the second fails because its time is text, which makes the
    // exit code 1.
    EXPECT_EQ(run(R"([{"replayTime": 2.25}, {"replayTime": "late"}])"), 1);
    EXPECT_EQ(host.replayTimes, (std::vector<double>{2.25}));
    EXPECT_EQ(host.frames, 1); // one frame, so the moved replay shows
}

// The value 2 is remembered at frame 2 and compared at frame 5: "> 2" passes and "== 2" fails. The
// last expectation names a value that was never stored and must fail with its own message.
TEST_F(Scripts, RememberedValuesAreExpectedLater) {
    int code = run(R"([{"frames": 2}, {"remember": {"as": "early", "path": "frame"}}, {"frames": 3},
                       {"expect": {"path": "frame", "op": ">", "remembered": "early"}},
                       {"expect": {"path": "frame", "op": "==", "remembered": "early"}},
                       {"expect": {"path": "frame", "op": "==", "remembered": "never"}}])");
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.str().find(R"("expected":2)"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("nothing remembered under that name"), std::string::npos);
    EXPECT_NE(out.str().find("script: 1 passed, 2 failed"), std::string::npos);
}

// Each bad step fails alone, numbered; the steps after it still run.
TEST_F(Scripts, BadStepsFailWithTheirNumberAndTheScriptGoesOn) {
    // The bytes 0xff and 0xfe never occur in valid UTF-8. The failed expectation on this text must
    // still produce a report line, with the readable part in it.
    Prefs::setString("Name", "\xff\xfe broken");
    StateDump::add("prefs", [] { return Json(Prefs::entries()); });
    std::filesystem::path dumpFile = dir / "dump.json";
    struct Bad {
        std::string step;
        const char* says;
    };
    // Each row is a step and a part of its report line. They cover wrong types, negative numbers
    // and numbers too large for their use: 5000000000 exceeds a 32-bit int, and the path index of
    // twenty digits must read as null and not stop the script.
    std::vector<Bad> bad = {
        {R"({"waitState": "POSTGAME", "timeout": "soon"})", "timeout needs a number of seconds"},
        {R"({"waitState": "POSTGAME", "timeout": 1e300})", "timeout needs a number of seconds"},
        {R"({"expect": {"path": "frame", "op": 3, "value": 0}})", "expect op must be text"},
        {R"({"expect": {"path": "game.99999999999999999999.x", "value": 1}})", R"("actual":null)"},
        {R"({"seconds": 1e9})", "seconds needs a number from 0 to"},
        {R"({"seconds": -1})", "seconds needs a number from 0 to"},
        {R"({"frames": -5})", "frames needs a whole number"},
        {R"({"frames": 1000000000000})", "frames needs a whole number"},
        {R"({"pref": {"key": "Coin", "int": 5000000000}})", "pref int needs a whole number"},
        {R"({"expect": {"path": "prefs.Name", "value": "x"}})", "broken"},
    };
    std::string script = "[";
    for (const Bad& b : bad)
        script += b.step + ",";
    // A dump and an expectation that holds come last, so the file and the one pass show that the
    // script went on after ten failures.
    script +=
        R"({"dump": ")" + dumpFile.string() + R"("}, {"expect": {"path": "frame", "op": ">=", "value": 0}}])";

    EXPECT_EQ(run(script.c_str()), 1);
    // Removed right after the run, because a failing ASSERT below leaves the test early and
    // TearDown knows only its own two entries.
    StateDump::remove("prefs");
    std::istringstream lines(out.str());
    std::string line;
    // Line i belongs to step i, counted from 0. This works because the bad steps come first in the
    // script and each must write exactly one line.
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(bad[i].step);
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_NE(line.find(bad[i].says), std::string::npos) << line;
        EXPECT_NE(line.find("\"step\":" + std::to_string(i)), std::string::npos) << line;
    }
    EXPECT_NE(out.str().find("script: 1 passed, 10 failed"), std::string::npos) << out.str();
    EXPECT_TRUE(std::filesystem::exists(dumpFile));
    // A refused duration or frame count must not advance the host at all, not even up to some
    // limit.
    EXPECT_EQ(host.frames, 0);
}

// Both values are JSON text that the test parses, so a string needs its own quotes inside the
// literal.
struct CompareCase {
    const char* actual;
    const char* op;
    const char* expected;
    bool holds;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay beside
// CompareCase; failures then show the comparison in readable form.
void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.actual << " " << c.op << " " << c.expected; }

class Compare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(Compare, Ops) {
    const CompareCase& c = GetParam();
    EXPECT_EQ(ScriptRunner::compare(Json::parse(c.actual), c.op, Json::parse(c.expected)), c.holds)
        << c.actual << " " << c.op << " " << c.expected;
}

// Numbers compare by value, so 3 equals 3.0. "contains" looks for a part of a text, an element of
// an array or a key of an object. Ordering null or a text against a number is false and not an
// error, and so is an unknown operator, even between equal values.
INSTANTIATE_TEST_SUITE_P(
    Table, Compare,
    ::testing::Values(CompareCase{"3", "==", "3.0", true}, CompareCase{"3", "!=", "4", true},
                      CompareCase{"2.5", "<", "3", true}, CompareCase{"3", "<=", "3", true},
                      CompareCase{"3", ">", "3", false}, CompareCase{"3", ">=", "2", true},
                      CompareCase{"\"Dismount\"", "contains", "\"smo\"", true},
                      CompareCase{"[1, 2]", "contains", "2", true},
                      CompareCase{"{\"DOLL3\": 1}", "contains", "\"DOLL3\"", true},
                      CompareCase{"null", ">", "0", false}, CompareCase{"\"a\"", "<", "1", false},
                      CompareCase{"1", "~", "1", false}));
