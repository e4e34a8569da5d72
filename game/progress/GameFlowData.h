#pragma once

#include "engine/platform/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "game/progress/GameAchievement.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

class PlayerPersistentData;
class Template;

// The fields of a level template's "Level" component that lists and sorting need.
struct LevelInfo {
    int levelID = 0;
    int price = 0;
    std::string levelName;

    static void reflect(Fields<LevelInfo>& f) {
        f.field("levelID", &LevelInfo::levelID)
            .field("price", &LevelInfo::price)
            .field("levelName", &LevelInfo::levelName);
    }
};

// The long-lived game data: the level list sorted by price, the item templates of each shop category,
// the achievements, the language packs with the one chosen for the device, and the level the menu picked
// for the next attempt. One object per process, surviving scene loads.
class GameFlowData : public Component {
public:
    /// The level template the next gameplay scene plays.
    TemplateRef levelPrefab;
    /// Every level template; sorted by price on creation.
    std::vector<TemplateRef> levelList;
    /// Item templates of each shop category, found by their item id.
    std::vector<TemplateRef> dollPoolPrefab;
    std::vector<TemplateRef> vehiclePoolPrefab;
    std::vector<TemplateRef> kitPoolPrefab;
    std::vector<TemplateRef> propPoolPrefab;
    /// Every achievement tier; several tiers may share a kind.
    std::vector<GameAchievement> achievementPool;
    /// Content paths of the language packs (JSON objects of text key to text).
    std::string langEngPack = "lang/English.json";
    std::string langRusPack = "lang/Russian.json";
    std::string langGerPack = "lang/German.json";
    std::string langSpnPack = "lang/Spanish.json";
    std::string langItaPack = "lang/Italian.json";

    // Set when gameplay returns to the menu, which then opens on the level list.
    bool loadLevelsList = false;
    // levelPrefab is played once on a trial without being owned.
    bool isFreeTrial = false;

    Json langEN, langRUS, langGER, langSPN, langITA;
    Json selectedLangpack;

    // Raised after achievement progress changed, so an open achievement panel can refresh.
    Event<> OnAchievementsChanged;
    // Raised after the player chose another language, so every open screen puts up its new captions.
    Event<> OnLanguageChanged;

    static Ref<GameFlowData> mInstance;
    // mInstance; while unset, the first object of this type in the loaded scenes becomes it.
    static Ref<GameFlowData> instance();
    static Ref<PlayerPersistentData> pData();

    static void reflect(Fields<GameFlowData>& f) {
        f.field("levelPrefab", &GameFlowData::levelPrefab, "level of the next attempt")
            .field("levelList", &GameFlowData::levelList, "level templates")
            .field("dollPoolPrefab", &GameFlowData::dollPoolPrefab, "doll templates")
            .field("vehiclePoolPrefab", &GameFlowData::vehiclePoolPrefab, "vehicle templates")
            .field("kitPoolPrefab", &GameFlowData::kitPoolPrefab, "kit templates")
            .field("propPoolPrefab", &GameFlowData::propPoolPrefab, "prop templates")
            .field("achievementPool", &GameFlowData::achievementPool, "achievement tiers")
            .field("langEngPack", &GameFlowData::langEngPack, "content path")
            .field("langRusPack", &GameFlowData::langRusPack, "content path")
            .field("langGerPack", &GameFlowData::langGerPack, "content path")
            .field("langSpnPack", &GameFlowData::langSpnPack, "content path")
            .field("langItaPack", &GameFlowData::langItaPack, "content path");
    }

    void awake() override;
    void onDestroy() override;

    // Feeds every achievement of kind `id`.
    void UpdateAchievement(int id, long long amount);
    // Collects the waiting rewards of kind `id`.
    void TakeAchievement(int id);
    // The number of achievements whose reward has been collected.
    int CountComplete() const;
    // Orders levelList by ascending price; among equal prices the exchange order below decides.
    void SortLevels();
    // Parses the five packs and selects the one the player chose in the settings, else the one of the system
    // language (English for any other).
    void LoadLanguagleFile();
    // Stores the player's choice ("German"; "" for the device's language), selects its pack and raises
    // OnLanguageChanged. An unknown name changes nothing.
    void setLanguage(const std::string& name);
    // The name of the selected pack ("English", "German", ...).
    const std::string& selectedLanguage() const { return selectedLanguage_; }
    // The selected pack's text for `key`; the key itself when the pack has no text for it.
    std::string text(std::string_view key) const;

    // The first template in `pool` whose item id is `id`; null when there is none.
    static const Template* findItem(const std::vector<TemplateRef>& pool, int id);
    // The Level component fields of a level template; nothing (with a log line) when it has none.
    static std::optional<LevelInfo> levelInfo(const TemplateRef& level);

private:
    // Selects the pack of `chosen`, or of the device's language when it is "".
    void selectLanguage(const std::string& chosen);

    std::string selectedLanguage_ = "English";
};

} // namespace sd
