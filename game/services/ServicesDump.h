#pragma once

#include "engine/platform/Json.h"

namespace sd {

// The state-dump key "services": consent, ads (loaded per format and unit, last shows, the countdown, the
// audio ad), remote settings (last fetch and the values in force) and the promotion banner.
Json servicesDump();

} // namespace sd
