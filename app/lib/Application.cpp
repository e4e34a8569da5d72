/*
 * Parses the options, then lets one GameHost live for the whole run.
 */
#include "app/lib/Application.h"

#include "app/lib/GameHost.h"
#include "app/lib/Options.h"

namespace sd {

int runApplication(int argc, char** argv) {
    Options options;
    // The optional is tested, not the number in it: --help gives 0 and still stops here.
    if (auto exitCode = parseOptions(argc, argv, options)) return *exitCode;
    GameHost host(options);
    return host.run();
}

} // namespace sd
