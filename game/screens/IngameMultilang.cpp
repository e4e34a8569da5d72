/*
 * Puts the in-game captions into the chosen language from one table. Each row of captions ties a
 * label member to its field name, its key in the language pack and whether a colon follows.
 * reflect walks the table to publish the labels as fields and ChangeLanguage walks it to set their
 * texts, so a new caption needs a member in the class and a row here.
 */
#include "game/screens/IngameMultilang.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UILabel.h"

#include <optional>
#include <string>

namespace sd {

SD_COMPONENT(IngameMultilang);

namespace {

struct Caption {
    // A pointer to member, so the constant table can name a label without an object;
    // ChangeLanguage applies it to the current one.
    Ref<UILabel> IngameMultilang::*label;
    const char* name;
    const char* key;
    bool colon;
};

// clang-format off
constexpr Caption captions[] = {
    {&IngameMultilang::lbScore, "lbScore", "score", true},
    {&IngameMultilang::lbBest, "lbBest", "best", true},
    {&IngameMultilang::lbDismount, "lbDismount", "dismount", false},
    {&IngameMultilang::lbReady, "lbReady", "ready", false},
    {&IngameMultilang::lbReset, "lbReset", "reset", false},
    {&IngameMultilang::lbClearProp, "lbClearProp", "clearprop", false},
    {&IngameMultilang::lbPause, "lbPause", "pause", false},
    {&IngameMultilang::lbToMenu, "lbToMenu", "tomenu", false},
    {&IngameMultilang::lbResume, "lbResume", "resume", false},
    {&IngameMultilang::lbComplete, "lbComplete", "dismountcomplete", false},
    {&IngameMultilang::lbcoins, "lbcoins", "coinearned", false},
    {&IngameMultilang::lbdamage, "lbdamage", "damagescore", false},
    {&IngameMultilang::lbair, "lbair", "airtimescore", false},
    {&IngameMultilang::lbflip, "lbflip", "flipscore", false},
    {&IngameMultilang::lbbone, "lbbone", "bonebreakingscore", false},
    {&IngameMultilang::lbvehicle, "lbvehicle", "vehiclebreakingscore", false},
    {&IngameMultilang::lbdis, "lbdis", "dismemberscore", false},
    {&IngameMultilang::lbagain, "lbagain", "again", false},
    {&IngameMultilang::lbtolevel, "lbtolevel", "tolevels", false},
    {&IngameMultilang::lbeject, "lbeject", "eject", false},
    {&IngameMultilang::lbusekit, "lbusekit", "usekit", false},
    {&IngameMultilang::lbDoll, "lbDoll", "doll", false},
    {&IngameMultilang::lbVehicle, "lbVehicle", "vehicle", false},
    {&IngameMultilang::lbProps, "lbProps", "prop", false},
    {&IngameMultilang::lbKit, "lbKit", "kit", false},
    {&IngameMultilang::lbPose, "lbPose", "nextpose", false},
    {&IngameMultilang::lbNewBest, "lbNewBest", "best", false},
    {&IngameMultilang::lbAdsAgain, "lbAdsAgain", "again", false},
    {&IngameMultilang::lbKeys, "lbKeys", "keyhint", false},
    {&IngameMultilang::lbTotal, "lbTotal", "score", false},
    {&IngameMultilang::lbBuyLevel, "lbBuyLevel", "buylevel", false},
    {&IngameMultilang::lbNoVideo, "lbNoVideo", "novideo", false},
};
// clang-format on

std::optional<std::string> lookup(const Json& langpack, const char* key) {
    // A value that is not a string counts as missing, so the caller treats both cases alike.
    auto it = langpack.find(key);
    if (it == langpack.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

} // namespace

void IngameMultilang::reflect(Fields<IngameMultilang>& f) {
    for (const Caption& c : captions)
        f.field(c.name, c.label, c.key);
}

void IngameMultilang::ChangeLanguage(const Json& langpack) {
    // Checked once before the loop, so an unusable pack leaves the captions alone and logs one
    // line, not one for each label.
    if (!langpack.is_object()) {
        Log::warn("IngameMultilang: language pack is not an object; captions kept");
        return;
    }
    for (const Caption& c : captions) {
        UILabel* label = (this->*c.label).get();
        // Skipped before the lookup, so a label the scene does not use causes no warning.
        if (!label) continue;
        // Rows may share a key: if "score" holds "Score", lbScore shows "Score:" and lbTotal
        // "Score". A key without text leaves the label's previous caption.
        if (std::optional<std::string> text = lookup(langpack, c.key))
            label->text = *text + (c.colon ? ":" : "");
        else
            Log::warn("IngameMultilang: no text for \"{}\"", c.key);
    }
}

} // namespace sd
