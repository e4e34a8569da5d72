/*
 * Lets SDL open an address only after the scheme check has passed.
 */
#include "engine/platform/OpenUrl.h"

#include "engine/platform/Http.h"
#include "engine/platform/Log.h"

#include <SDL.h>
#include <string>

namespace sd {

bool openUrl(std::string_view url) {
    if (!Http::isWebUrl(url)) {
        Log::warn("openUrl: refusing \"{}\": only http and https addresses are opened", url);
        return false;
    }
    // The view may lack a terminating null, which SDL's C interface needs, hence the temporary
    // string.
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        Log::warn("openUrl: cannot open \"{}\": {}", url, SDL_GetError());
        return false;
    }
    return true;
}

} // namespace sd
