#pragma once

#include <string>
#include <string_view>

namespace sd {

// The player's language as an English name ("German"), the way the language packs are named.
class Locale {
public:
    // The override when one is set, else the desktop's first preferred language, else "English".
    static std::string systemLanguage();
    // For tests and the command line; an empty name removes the override.
    static void setOverride(std::string_view language);
    // The English name for a locale code such as "de", "pt_BR" or "ru_RU.UTF-8"; "English" when unknown.
    static std::string languageName(std::string_view code);
};

} // namespace sd
