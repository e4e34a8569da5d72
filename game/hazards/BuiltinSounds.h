#pragma once

#include <string>
#include <string_view>

namespace sd {

// The engine clip that plays a sound the hazards name by its built-in resource name ("SawActive" is
// "saw"); an unknown name is kept as it stands, so the engine logs it when played.
std::string loadBuiltinSound(std::string_view resourceName);

} // namespace sd
