#pragma once

#include <string_view>

namespace sd {

// Shows an http or https address in the player's browser. False (with a log line) for any other
// address or when the desktop cannot open it.
bool openUrl(std::string_view url);

} // namespace sd
