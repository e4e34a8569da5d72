/*
 * Finds the player's language and expresses it as an English name. systemLanguage asks three
 * sources in turn: the override, SDL's list of preferred locales and the environment variables.
 * Codes from the last two pass through languageName, which falls back to "English", while an
 * override is returned exactly as it was set. The mutex guards the override alone.
 */
#include "engine/platform/Locale.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <utility>

namespace sd {
namespace {

std::mutex overrideMutex;
std::string languageOverride;

constexpr std::pair<std::string_view, std::string_view> languageNames[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},     {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},    {"fa", "Persian"},    {"fi", "Finnish"},    {"fo", "Faroese"},
    {"fr", "French"},    {"he", "Hebrew"},     {"hi", "Hindi"},      {"hr", "Croatian"},
    {"hu", "Hungarian"}, {"id", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},
    {"ja", "Japanese"},  {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"ms", "Malay"},     {"nb", "Norwegian"},  {"nl", "Dutch"},      {"no", "Norwegian"},
    {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
    {"sk", "Slovak"},    {"sl", "Slovenian"},  {"sr", "Serbian"},    {"sv", "Swedish"},
    {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},
};

std::string fromEnvironment() {
    // The same precedence the C library uses for message texts.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return Locale::languageName(value);
    return "English";
}

} // namespace

std::string Locale::systemLanguage() {
    {
        std::lock_guard lock(overrideMutex);
        if (!languageOverride.empty()) return languageOverride;
    }
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // An entry without a language marks the end of SDL's list, so a null in first place means
        // that the list is empty. The name is copied into a string before the list is freed.
        std::string language = locales[0].language ? languageName(locales[0].language) : fromEnvironment();
        SDL_free(locales);
        return language;
    }
    return fromEnvironment();
}

void Locale::setOverride(std::string_view language) {
    std::lock_guard lock(overrideMutex);
    languageOverride = language;
}

std::string Locale::languageName(std::string_view code) {
    std::string language;
    // Just the leading letters count, in lower case: "de-AT" and "DE" both become "de". An empty
    // code, or one starting with another character, leaves an empty string that matches no entry
    // and gives "English".
    for (char c : code) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        language += char(std::tolower(static_cast<unsigned char>(c)));
    }
    auto found = std::find_if(std::begin(languageNames), std::end(languageNames),
                              [&](const auto& entry) { return entry.first == language; });
    return std::string(found != std::end(languageNames) ? found->second : "English");
}

} // namespace sd
