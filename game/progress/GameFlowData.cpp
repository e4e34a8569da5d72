/*
 * Holds the levels, shop items, achievements and texts of the game behind one shared instance. On
 * creation the object claims that instance, loads the language packs, registers its state dumps
 * and sorts the levels by price. Achievement calls reach each record of the given kind and then
 * raise an event; a language change stores the choice, swaps the selected pack and raises another.
 * Lookups tolerate gaps: a missing text reads as its key, and a missing item or level gives an
 * empty result.
 */
#include "game/progress/GameFlowData.h"

#include "engine/platform/Locale.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/StateDump.h"
#include "engine/scene/Template.h"
#include "game/core/GameData.h"
#include "game/core/InstantiateObject.h"
#include "game/progress/GameSettings.h"
#include "game/progress/PlayerPersistentData.h"

#include <algorithm>
#include <utility>

namespace sd {
namespace {

// onDestroy removes just these keys, so they must match the ones awake registers; a dump added
// there but not here would outlive the object.
const char* const dumpKeys[] = {"achievements", "levels", "pools", "gameMode"};

Json loadPack(const std::string& path) {
    std::optional<Json> pack = readJsonFile(contentPath(path));
    // Valid JSON that is an array or a number is refused too, because text() looks its entries up
    // by key.
    if (pack && pack->is_object()) return *pack;
    Log::warn("Language pack {} is missing or not a JSON object; its texts read as their keys", path);
    return Json::object();
}

// While there is no player data, nothing counts as owned.
bool owns(const std::string& itemId, int id) {
    Ref<PlayerPersistentData> player = PlayerPersistentData::instance();
    return player && player->hasShopItem(itemId, id);
}

Json dumpPool(const std::vector<TemplateRef>& pool, std::string_view category) {
    Json entries = Json::array();
    for (const TemplateRef& ref : pool) {
        const Template* item = ref.get();
        std::optional<ItemInfo> info = item ? InstantiateObject::infoOf(*item) : std::nullopt;
        if (!info) continue;
        // Ownership is asked under category plus id, so item 3 of the "DOLL" pool is looked up as
        // "DOLL3".
        entries.push_back({{"id", info->id},
                           {"price", info->price},
                           {"itemName", info->itemName},
                           {"owned", owns(std::string(category) + std::to_string(info->id), info->id)}});
    }
    return entries;
}

} // namespace

SD_COMPONENT(GameFlowData);

Ref<GameFlowData> GameFlowData::mInstance;

// The search serves callers that come before awake has claimed the instance. An object found that
// way may not have loaded its packs yet, and then text() returns the keys.
Ref<GameFlowData> GameFlowData::instance() {
    if (!mInstance && Engine::exists()) {
        for (Scene* scene : Engine::instance().scenes().loaded())
            if (auto* found = scene->findObjectOfType<GameFlowData>()) {
                mInstance = Ref<GameFlowData>(found);
                break;
            }
    }
    return mInstance;
}

Ref<PlayerPersistentData> GameFlowData::pData() { return PlayerPersistentData::instance(); }

void GameFlowData::awake() {
    // An object that fails to claim the instance skips the packs and dumps, and only sorts its own
    // level list below.
    if (claimSingleton(mInstance, *this, true)) {
        LoadLanguagleFile();
        // The achievement, level and pool dumps capture nothing and look at mInstance when they
        // run, giving an empty result while it is unset. Passing this as the last argument lets
        // onDestroy name the same owner when it removes them.
        StateDump::add(
            "achievements",
            [] {
                Json list = Json::array();
                if (!mInstance) return list;
                for (const GameAchievement& a : mInstance->achievementPool)
                    list.push_back({{"id", a.achieID},
                                    {"pref", a.achiePref},
                                    {"counter", a.currentPlayingAmount()},
                                    {"state", a.currentState()},
                                    {"target", a.achieAmount},
                                    {"reward", a.achieReward}});
                return list;
            },
            this);
        StateDump::add(
            "levels",
            [] {
                Json list = Json::array();
                if (!mInstance) return list;
                for (const TemplateRef& level : mInstance->levelList)
                    if (std::optional<LevelInfo> info = levelInfo(level))
                        list.push_back(
                            {{"id", info->levelID},
                             {"price", info->price},
                             {"name", info->levelName},
                             {"owned", owns("LEVEL" + std::to_string(info->levelID), info->levelID)}});
                return list;
            },
            this);
        StateDump::add(
            "pools",
            [] {
                if (!mInstance) return Json::object();
                return Json{{"dolls", dumpPool(mInstance->dollPoolPrefab, "DOLL")},
                            {"vehicles", dumpPool(mInstance->vehiclePoolPrefab, "VEHICLE")},
                            {"kits", dumpPool(mInstance->kitPoolPrefab, "KIT")},
                            {"props", dumpPool(mInstance->propPoolPrefab, "PROP")}};
            },
            this);
        StateDump::add(
            "gameMode", [] { return Json(std::string(sd::name(GameData::gameMode))); }, this);
    }
    SortLevels();
}

void GameFlowData::onDestroy() {
    // An object that never became the instance must leave the dumps of the real one registered.
    if (mInstance.get() != this) return;
    for (const char* key : dumpKeys)
        StateDump::remove(key, this);
}

void GameFlowData::UpdateAchievement(int id, long long amount) {
    // Each tier of the kind receives the full amount: with targets 10 and 50 both at 0, adding 20
    // completes the first and leaves the second running at 20.
    Prefs::Transaction update;
    for (GameAchievement& achievement : achievementPool)
        if (achievement.achieID == id) achievement.UpdateAchievement(amount);
    // Raised even when no record matched or changed, and while the transaction above is still
    // open.
    OnAchievementsChanged();
}

void GameFlowData::TakeAchievement(int id) {
    Prefs::Transaction collection;
    for (GameAchievement& achievement : achievementPool)
        if (achievement.achieID == id) achievement.TakeReward();
    OnAchievementsChanged();
}

int GameFlowData::CountComplete() const {
    int complete = 0;
    // State 2 is a collected reward; one that is still waiting (state 1) is not counted.
    for (const GameAchievement& achievement : achievementPool)
        if (achievement.currentState() == 2) ++complete;
    return complete;
}

void GameFlowData::SortLevels() {
    // Prices are read once up front, since levelInfo searches the template's JSON on each call. A
    // level without readable info gets price 0 and so sorts ahead of the levels with a positive
    // price.
    std::vector<int> prices;
    for (const TemplateRef& level : levelList)
        prices.push_back(levelInfo(level).value_or(LevelInfo{}).price);
    // Each position takes the cheapest later level by successive exchanges, which fixes the order of
    // equal prices (5, 5, 3 as A, B, C ends as C, B, A).
    for (std::size_t i = 0; i + 1 < levelList.size(); ++i)
        for (std::size_t j = i + 1; j < levelList.size(); ++j)
            if (prices[j] < prices[i]) {
                // Both lists have to be exchanged together, because prices[i] must remain the
                // price of levelList[i] for the comparisons that follow.
                std::swap(levelList[i], levelList[j]);
                std::swap(prices[i], prices[j]);
            }
}

void GameFlowData::LoadLanguagleFile() {
    langEN = loadPack(langEngPack);
    langRUS = loadPack(langRusPack);
    langGER = loadPack(langGerPack);
    langSPN = loadPack(langSpnPack);
    langITA = loadPack(langItaPack);
    // Must come after the five loads: selectLanguage copies one of the packs, so a pack loaded
    // later would not show until the next selection.
    selectLanguage(GameSettings::Language());
}

void GameFlowData::selectLanguage(const std::string& chosen) {
    selectedLanguage_ = chosen.empty() ? Locale::systemLanguage() : chosen;
    if (selectedLanguage_ == "German")
        selectedLangpack = langGER;
    else if (selectedLanguage_ == "Italian")
        selectedLangpack = langITA;
    else if (selectedLanguage_ == "Russian")
        selectedLangpack = langRUS;
    else if (selectedLanguage_ == "Spanish")
        selectedLangpack = langSPN;
    else {
        // A system language without a pack, such as French, ends up here. The name is overwritten
        // so that selectedLanguage() reports the pack really in use.
        selectedLanguage_ = "English";
        selectedLangpack = langEN;
    }
}

void GameFlowData::setLanguage(const std::string& name) {
    const auto& names = GameSettings::languages();
    // GameSettings::setLanguage makes the same check but does not tell its caller. Without the
    // return here, an unknown name would still select a pack below and raise the event.
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
        Log::warn("no language pack '{}'", name);
        return;
    }
    // Listeners fetch their captions through text(), so the new pack has to be selected before the
    // event is raised.
    GameSettings::setLanguage(name);
    selectLanguage(name);
    OnLanguageChanged();
}

std::string GameFlowData::text(std::string_view key) const {
    // Before the first selection the pack is a null JSON value, hence the type check. An entry
    // that is not a string counts as missing.
    if (selectedLangpack.is_object())
        if (auto it = selectedLangpack.find(key); it != selectedLangpack.end() && it->is_string())
            return it->get<std::string>();
    return std::string(key);
}

const Template* GameFlowData::findItem(const std::vector<TemplateRef>& pool, int id) {
    for (const TemplateRef& ref : pool)
        if (const Template* item = ref.get()) {
            // Entries without a template or without item info are passed over, so one bad entry
            // does not end the search.
            std::optional<ItemInfo> info = InstantiateObject::infoOf(*item);
            if (info && info->id == id) return item;
        }
    return nullptr;
}

// Reads the fields straight from the template's JSON, so a level can be listed and sorted without
// being instantiated.
std::optional<LevelInfo> GameFlowData::levelInfo(const TemplateRef& level) {
    const Template* tmpl = level.get();
    if (!tmpl) return std::nullopt;
    auto components = tmpl->data().find("components");
    if (components != tmpl->data().end() && components->is_array())
        for (const Json& component : *components) {
            // The object check has to come first, because value() works only on objects. A
            // component without a type yields null, which differs from "Level", and is skipped.
            if (!component.is_object() || component.value("type", Json()) != "Level") continue;
            LevelInfo info;
            LoadContext ctx;
            ctx.where = tmpl->path();
            FieldCodec<LevelInfo>::load(info, component, ctx);
            return info;
        }
    Log::warn("{}: no Level component on the template's root", tmpl->path());
    return std::nullopt;
}

} // namespace sd
