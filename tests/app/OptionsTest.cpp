/*
 * Runs the option parser inside the test process on made-up command lines and checks the exit
 * code, the error text and the stored values. parseArguments does the call and catches the output,
 * so the tests only compare the ParsedOptions it returns.
 */
#include "app/lib/Options.h"

#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <vector>

using namespace sd;

namespace {

struct ParsedOptions {
    std::optional<int> exitCode;
    std::string message;
    Options options;
};

ParsedOptions parseArguments(std::vector<std::string> arguments) {
    // The program name takes the first place, as in a real argument list. It must go in before the
    // pointers are collected, because they point into the strings and growing the vector would
    // move them.
    arguments.insert(arguments.begin(), "stuntdoll");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    ParsedOptions parsed;
    std::ostringstream err, out;
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    auto* oldOut = std::cout.rdbuf(out.rdbuf());
    parsed.exitCode = parseOptions(int(argv.size()), argv.data(), parsed.options);
    // The old buffers go back before the function returns; otherwise the global streams would keep
    // pointing at the two local ones. What went to standard output is caught but not returned.
    std::cerr.rdbuf(oldErr);
    std::cout.rdbuf(oldOut);
    parsed.message = err.str();
    return parsed;
}

struct BadOption {
    std::vector<std::string> arguments;
    const char* says;
};

TEST(Options, BadValuesAreRefusedWithWhatWasExpected) {
    for (const BadOption& c : {
             // Each row pairs a bad value with a part of the message it must produce. The
             // twenty-digit level does not even fit into 64 bits, yet must be called out of range
             // and not "not a whole number".
             BadOption{{"--level", "-1"}, "-1 is out of range; give a level id from 0 to 2147483647"},
             BadOption{{"--level", "three"}, "\"three\" is not a whole number; give a level id"},
             BadOption{{"--level", "99999999999999999999"}, "is out of range; give a level id"},
             BadOption{{"--seed", "-1"}, "-1 is out of range; give a seed from 0 to 18446744073709551615"},
             BadOption{{"--seed", "1.5"}, "\"1.5\" is not a whole number"},
             BadOption{{"--vehicle", "-2"}, "give a vehicle id (-1 for none) from -1"},
             BadOption{{"--frames", "0"}, "0 is out of range; give a frame count from 1"},
             BadOption{{"--scene", "moon"}, "moon"},
         }) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        ParsedOptions parsed = parseArguments(c.arguments);
        // No exit code at all means that parsing went through, so it is read as 0 and fails the
        // test.
        EXPECT_NE(parsed.exitCode.value_or(0), 0);
        EXPECT_NE(parsed.message.find(c.says), std::string::npos) << parsed.message;
        // 1.79769 is how the largest double begins; a whole-number option must not name that as
        // its limit.
        EXPECT_EQ(parsed.message.find("1.79769"), std::string::npos) << parsed.message;
    }
}

TEST(Options, GoodValuesAreKept) {
    // Takes values at the edge of what is accepted: level 0, the largest 64-bit seed and vehicle
    // -1 for none. The scene is only checked for being accepted.
    ParsedOptions parsed = parseArguments({"--level", "0", "--seed", "18446744073709551615", "--vehicle",
                                           "-1", "--frames", "5", "--scene", "gameplay"});
    ASSERT_FALSE(parsed.exitCode) << parsed.message;
    EXPECT_EQ(parsed.options.level, 0);
    EXPECT_EQ(parsed.options.seed, 18446744073709551615ull);
    EXPECT_EQ(parsed.options.vehicle, -1);
    EXPECT_EQ(parsed.options.frames, 5);
}

} // namespace
