/*
 * Copies five texts from a language pack onto the menu's captions, handling each caption on its
 * own so that one missing text does not hold back the others.
 */
#include "game/screens/MenuMultilang.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UILabel.h"

namespace sd {

SD_COMPONENT(MenuMultilang);

void MenuMultilang::reflect(Fields<MenuMultilang>& f) {
    f.field("lbtap", &MenuMultilang::lbtap, "\"taptostart\"")
        .field("lbtitledaily", &MenuMultilang::lbtitledaily, "\"dailyloginreward\"")
        .field("lbtitleachie", &MenuMultilang::lbtitleachie, "\"achievements\"")
        .field("lbearnedachie", &MenuMultilang::lbearnedachie, "\"achievementsearned\"")
        .field("lbtitleselectmap", &MenuMultilang::lbtitleselectmap, "\"selectlevel\"");
}

void MenuMultilang::ChangeLanguage(const Json& pack) {
    auto put = [&pack](const Ref<UILabel>& label, const char* key) {
        if (!label) return;
        // A pack that is not an object takes the same path as a missing key: a warning is logged
        // and the caption keeps its text.
        auto it = pack.is_object() ? pack.find(key) : pack.end();
        // A value of another type counts as missing too, so only strings reach get below.
        if (it == pack.end() || !it->is_string()) {
            Log::warn("language pack has no text for '{}'", key);
            return;
        }
        label->text = it->get<std::string>();
    };
    put(lbtap, "taptostart");
    put(lbtitledaily, "dailyloginreward");
    put(lbtitleachie, "achievements");
    put(lbearnedachie, "achievementsearned");
    put(lbtitleselectmap, "selectlevel");
}

} // namespace sd
