#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sd {

// Replaces every "{n}" in `pattern` by args[n]. Placeholders without an argument and other braces stay
// as they are, so a slip in a translated text shows up on screen instead of stopping the game.
std::string compositeFormat(std::string_view pattern, const std::vector<std::string>& args);

} // namespace sd
