#pragma once

#include "engine/math/Vector.h"

#include <string>
#include <string_view>

namespace sd {

// The look shared by every screen, from content/ui/style.json: a palette of bold flat colours, font sizes
// by role (title, heading, body, caption) and the sprites that shape buttons and panels. Read on first use.
// An unknown name, or a sheet that cannot be read, gives white, the body size or the "white" sprite, with a
// log line.
class Style {
public:
    static Color color(std::string_view name);
    static float fontSize(std::string_view name);
    static std::string sprite(std::string_view name);

    // Reads another sheet in place of the current one (tests, tools).
    static void load(const std::string& path);
};

} // namespace sd
