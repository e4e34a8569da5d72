#pragma once

namespace sd {

// Parses the command line and runs the game (window, headless, or a script); returns the exit code.
int runApplication(int argc, char** argv);

} // namespace sd
