/*
 * Turns the command line into an Options value, using CLI11 for parsing, help and error texts.
 * Each option is bound to a field that is written while parsing, and one that is not given leaves
 * its field alone, so an empty optional can be told from an explicit 0. Checks on single values
 * run during the parse; the rule tying --map to a scene follows it, because it needs the final
 * values of both. No result means the program should go on, and a number is the exit code to stop
 * with.
 */
#include "app/lib/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <climits>
#include <fmt/format.h>
#include <iostream>

namespace sd {
namespace {

// A whole decimal number from `low` to `high`, with a message that says what was expected.
CLI::Validator wholeNumber(long long low, unsigned long long high, std::string what) {
    // Built once and captured by value, because the validator outlives this call. The same text
    // serves the error messages and the help, for example "a map id from 1 to 2147483647".
    std::string range = fmt::format("{} from {} to {}", what, low, high);
    return CLI::Validator(
        [low, high, range](std::string& text) -> std::string {
            const char* end = text.data() + text.size();
            bool inRange = false;
            std::from_chars_result parsed{};
            // Negative numbers are parsed separately because the upper limit can be ULLONG_MAX,
            // which no signed type here holds, while the unsigned parse does not accept a minus
            // sign.
            if (text.starts_with('-')) {
                long long value = 0;
                parsed = std::from_chars(text.data(), end, value);
                // The lower limit is enough here: a number with a minus sign is at most 0, and no
                // caller passes an upper limit below that.
                inRange = value >= low;
            } else {
                unsigned long long value = 0;
                parsed = std::from_chars(text.data(), end, value);
                // The test for low <= 0 comes before the cast, since a limit of -1 turned into an
                // unsigned value would be huge and reject every ordinary number.
                inRange = value <= high && (low <= 0 || value >= (unsigned long long)low);
            }
            // Text such as "12x" stops the parse before the end and gets this message. A number
            // with too many digits is still read to its end, so it falls through to the range
            // message. Empty text needs its own test because its start is also its end.
            if (text.empty() || parsed.ptr != end)
                return fmt::format("\"{}\" is not a whole number; give {}", text, range);
            if (parsed.ec != std::errc() || !inRange)
                return fmt::format("{} is out of range; give {}", text, range);
            // CLI11 takes an empty string from a validator as acceptance.
            return {};
        },
        range);
}

} // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"Stuntdoll: launch a ragdoll into a level full of hazards and score the crash."};
    cli.set_version_flag("--version", std::string("stuntdoll ") + SD_VERSION);
    cli.add_flag(
        "--headless", options.headless,
        "run without window or sound device at a fixed virtual 1/60 s per frame, as fast as possible");
    cli.add_option("--data-dir", options.dataDir, "the player's data directory (prefs and maps)");
    cli.add_option("--seed", options.seed, "seed of the random source, for reproducible runs")
        ->check(wholeNumber(0, ULLONG_MAX, "a seed"));
    cli.add_option("--scene", options.scene, "start in this scene (first, menu, gameplay, editor)")
        ->check(CLI::IsMember({"first", "menu", "gameplay", "editor"}));
    cli.add_option("--level", options.level, "with --scene gameplay: the level template to play")
        ->check(wholeNumber(0, INT_MAX, "a level id"));
    // Ids start at 1 here, while level ids may be 0. A map and a level template cannot be asked
    // for together.
    cli.add_option("--map", options.map, "with --scene gameplay: the player's map to play (its id)")
        ->check(wholeNumber(1, INT_MAX, "a map id"))
        ->excludes("--level");
    cli.add_option("--export-map", options.exportMap, "write the player's map ID to FILE, then stop")
        ->type_name("ID FILE");
    cli.add_option("--import-map", options.importMap, "add the map in FILE as a new map, then stop")
        ->excludes("--export-map");
    cli.add_option("--doll", options.doll, "with --scene gameplay: the doll of the first attempt")
        ->check(wholeNumber(0, INT_MAX, "a doll id"));
    cli.add_option("--vehicle", options.vehicle,
                   "with --scene gameplay: the vehicle of the first attempt (-1 none)")
        ->check(wholeNumber(-1, INT_MAX, "a vehicle id (-1 for none)"));
    cli.add_option("--kit", options.kit, "with --scene gameplay: the kit of the first attempt (-1 none)")
        ->check(wholeNumber(-1, INT_MAX, "a kit id (-1 for none)"));
    cli.add_option("--ads-fill", options.adsFill,
                   "the local ad stand-ins fill every load (always), none (never) or at their rates (seeded)")
        ->check(CLI::IsMember({"always", "never", "seeded"}));
    cli.add_option("--consent-region", options.consentRegion,
                   "where the consent stand-in places the device: eea (asks for consent on first start) or "
                   "other; headless runs default to other, so scripts are not held up by the consent form")
        ->check(CLI::IsMember({"eea", "other"}));
    cli.add_option("--frames", options.frames, "quit after this many frames")
        ->check(wholeNumber(1, INT_MAX, "a frame count"));
    // A missing script file is refused during the parse, before the game is set up.
    cli.add_option("--script", options.script,
                   "drive the game from a JSON list of steps; exit 1 if an expect fails")
        ->check(CLI::ExistingFile);
    cli.add_option(
        "--export-gif", options.exportGif,
        "after the run (a script's last attempt): write an animated GIF of the attempt's biggest hit here");
    cli.add_option("--timing", options.timing,
                   "after the run: write its start-up time, frame times (after the first frame), game "
                   "seconds per wall second and peak memory here as JSON");
    try {
        // CLI11 also throws for --help and --version. exit() prints the fitting text and returns 0
        // for those two and another code for a real error.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    // Giving --map alone selects the gameplay scene, while --map 3 --scene menu ends with code 2.
    // Filling in the scene first lets the next test treat both forms alike.
    if (options.map && options.scene.empty()) options.scene = "gameplay";
    if (options.map && options.scene != "gameplay") {
        std::cerr << "--map plays a map in the gameplay scene; leave out --scene or give --scene gameplay\n";
        return 2;
    }
    return std::nullopt;
}

} // namespace sd
