/*
 * Keeps the editor's maps as JSON lists, with one file for the index, one per map and one for
 * bonus items, plus two integer preferences. The public calls choose a file and, for updates, a
 * key comparison, then go through the shared templates. Updating and replacing both read the file
 * first and write only if that read gave a list, which is what lets damaged text be copied aside
 * before it is replaced. No list is cached, so each call works on what the file holds at that
 * moment.
 */
#include "game/editor/GameDataEditorMode.h"

#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "game/editor/JsonHelper.h"

#include <algorithm>
#include <span>
#include <string>

namespace sd {

namespace {

constexpr std::string_view levelCurrentKey = "Level Editor Current";
constexpr std::string_view exampleMapKey = "Example Map";
const std::string levelIndexFile = "/LevelEditor.json";
const std::string itemPlusFile = "/LevelItemPlusEditor.json";

std::string levelMapFile(int level) { return fmt::format("/LevelEditorMap{}.json", level); }
std::string screenShotFile(int level) { return fmt::format("/ScreenShotLevel{}.png", level); }

// Where a damaged file's text was copied; `name` is empty when no copy could be written. A copy with the
// same text already there is reused, so reading the same damaged file again adds nothing.
struct KeptCopy {
    std::string name;
    bool isNew = false;
};

// Tries "/LevelEditor.json.corrupt", then "/LevelEditor.json.corrupt2" and so on up to 100. The
// first free name takes the text, and a name holding different text is passed over so that earlier
// copies survive. The result is empty if the write fails or if all hundred names hold other text.
KeptCopy keepAside(const std::string& file, const std::string& text) {
    for (int n = 1; n <= 100; ++n) {
        std::string aside = n == 1 ? file + ".corrupt" : fmt::format("{}.corrupt{}", file, n);
        if (!DataDir::exists(aside))
            return DataDir::writeText(aside, text) ? KeptCopy{aside, true} : KeptCopy{};
        if (DataDir::readText(aside) == text) return {aside, false};
    }
    return {};
}

// The file's records; nothing when its content could be lost by writing over it.
template <typename Record> std::optional<std::vector<Record>> readList(const std::string& file) {
    // A missing file counts as an empty list and not as a failure, so the first write to it can go
    // ahead.
    if (!DataDir::exists(file)) return std::vector<Record>{};
    std::optional<std::string> text = DataDir::readText(file);
    if (!text) {
        Log::error("Map storage: cannot read {}; it is left as it is", file);
        return std::nullopt;
    }
    JsonItems<Record> read = JsonHelper::FromJson<Record>(*text);
    if (read.damage.empty()) return std::move(read.items);
    KeptCopy copy = keepAside(file, *text);
    // The surviving records are withheld here, because a caller could write them back and lose the
    // rest of the text.
    if (copy.name.empty()) {
        Log::error("Map storage: {} is damaged ({}) and no copy could be kept; it is left as it is", file,
                   read.damage);
        return std::nullopt;
    }
    // Reported once; later reads until the file is rewritten find the same copy.
    Log::write(copy.isNew ? LogLevel::Warning : LogLevel::Debug,
               fmt::format("Map storage: {} is damaged ({}); kept as {}, {} records read", file, read.damage,
                           copy.name, read.items.size()));
    return std::move(read.items);
}

template <typename Record> void writeList(const std::string& file, const std::vector<Record>& list) {
    if (!DataDir::writeText(file, JsonHelper::ToJson(list))) Log::error("Map storage: cannot write {}", file);
}

// Records absent from `list` disappear from the file, unlike with the updating writers below.
template <typename Record> void replaceList(const std::string& file, const std::vector<Record>& list) {
    // Reading first keeps a damaged file aside before it is replaced.
    if (!readList<Record>(file)) {
        Log::error("Map storage: {} not replaced", file);
        return;
    }
    writeList(file, list);
}

// Each record is matched against the list as already changed by the ones before it, so two given
// records with the same new key end as one entry, the second applied over the first. The file is
// written once, after the loop.
template <typename Record, typename SameKey, typename Overwrite>
void updateOrAppendAll(const std::string& file, std::span<const Record> records, SameKey sameKey,
                       Overwrite overwrite) {
    std::optional<std::vector<Record>> list = readList<Record>(file);
    if (!list) {
        Log::error("Map storage: {} not updated", file);
        return;
    }
    for (const Record& record : records) {
        auto stored =
            std::find_if(list->begin(), list->end(), [&](const Record& r) { return sameKey(r, record); });
        if (stored != list->end())
            overwrite(*stored, record);
        else
            list->push_back(record);
    }
    writeList(file, *list);
}

// The span views the caller's record directly, which is enough because it is used only during this
// call.
template <typename Record, typename SameKey, typename Overwrite>
void updateOrAppend(const std::string& file, const Record& record, SameKey sameKey, Overwrite overwrite) {
    updateOrAppendAll(file, std::span<const Record>(&record, 1), sameKey, overwrite);
}

bool sameObject(const ObjectMapInfo& a, const ObjectMapInfo& b) { return a.idObject == b.idObject; }
void overwriteObject(ObjectMapInfo& stored, const ObjectMapInfo& given) { stored.SetData(given); }

void removeIfPresent(const std::string& file) {
    if (DataDir::exists(file)) DataDir::remove(file);
}

} // namespace

// A stored counter is taken as it is. Without one, the index decides: ids 2 and 5 give 6, and an
// empty or unreadable index gives 1. Entries marked as deleted count too, since only the id is
// looked at.
int GameDataEditorMode::levelCurrent() {
    if (Prefs::hasKey(levelCurrentKey)) return Prefs::getInt(levelCurrentKey, 1);
    int next = 1;
    for (const LevelEditor& level : GetLevelEditor())
        next = std::max(next, level.id + 1);
    if (next > 1) Log::warn("Map storage: the map counter was missing; new maps continue from {}", next);
    // Stored at once so that a map being created reads the same value until it raises the counter.
    Prefs::setInt(levelCurrentKey, next);
    return next;
}

void GameDataEditorMode::setLevelCurrent(int value) { Prefs::setInt(levelCurrentKey, value); }

int GameDataEditorMode::isLoadMapExample() { return Prefs::getInt(exampleMapKey, 0); }

void GameDataEditorMode::setIsLoadMapExample(int value) { Prefs::setInt(exampleMapKey, value); }

// An unreadable file looks like an empty one to callers of these getters. The writers call
// readList themselves because they have to tell the two apart.
std::vector<LevelEditor> GameDataEditorMode::GetLevelEditor() {
    return readList<LevelEditor>(levelIndexFile).value_or(std::vector<LevelEditor>{});
}

std::vector<ObjectMapInfo> GameDataEditorMode::GetLevelEditorMap(int level) {
    return readList<ObjectMapInfo>(levelMapFile(level)).value_or(std::vector<ObjectMapInfo>{});
}

std::vector<ItemPlus> GameDataEditorMode::GetLevelItemPlusEditor() {
    return readList<ItemPlus>(itemPlusFile).value_or(std::vector<ItemPlus>{});
}

void GameDataEditorMode::WriteLevelEditor(const LevelEditor& level) {
    updateOrAppend(
        levelIndexFile, level, [](const LevelEditor& a, const LevelEditor& b) { return a.id == b.id; },
        [](LevelEditor& stored, const LevelEditor& given) { stored.SetDataLevel(given); });
}

void GameDataEditorMode::WriteLevelMapEditor(const ObjectMapInfo& obj, int level) {
    updateOrAppend(levelMapFile(level), obj, sameObject, overwriteObject);
    Log::debug("Save item");
}

// Stored objects whose ids are not in `objects` stay as they are; this call updates and appends
// but removes nothing.
void GameDataEditorMode::WriteLevelMapEditorBatch(const std::vector<ObjectMapInfo>& objects, int level) {
    // Without this return, an empty batch would still rewrite the file, or create one holding an
    // empty list.
    if (objects.empty()) return;
    updateOrAppendAll(levelMapFile(level), std::span<const ObjectMapInfo>(objects), sameObject,
                      overwriteObject);
    for (std::size_t i = 0; i < objects.size(); ++i)
        Log::debug("Save item");
}

void GameDataEditorMode::WriteLevelItemPlusEditor(const ItemPlus& item) {
    updateOrAppend(
        itemPlusFile, item, [](const ItemPlus& a, const ItemPlus& b) { return a.idLevel == b.idLevel; },
        [](ItemPlus& stored, const ItemPlus& given) {
            stored.itemBonus1 = given.itemBonus1;
            stored.itemBonus2 = given.itemBonus2;
            stored.itemBonus3 = given.itemBonus3;
        });
}

void GameDataEditorMode::WriteLevelEditorData(const std::vector<LevelEditor>& list) {
    replaceList(levelIndexFile, list);
}

void GameDataEditorMode::WriteLevelEditorMapData(const std::vector<ObjectMapInfo>& list, int level) {
    replaceList(levelMapFile(level), list);
}

void GameDataEditorMode::WriteLevelEditorDataItemPlus(const std::vector<ItemPlus>& list) {
    replaceList(itemPlusFile, list);
}

// Either file may be absent, for example when a map has no screenshot yet, so each is tested
// separately.
void GameDataEditorMode::DeleteLevelEditorData(int level) {
    removeIfPresent(levelMapFile(level));
    removeIfPresent(screenShotFile(level));
}

std::optional<std::vector<std::uint8_t>> GameDataEditorMode::ReadScreenShot(int level) {
    std::string file = screenShotFile(level);
    if (!DataDir::exists(file)) return std::nullopt;
    return DataDir::readBytes(file);
}

// The caller learns of a failed write from the result; unlike the list writers, this logs nothing.
bool GameDataEditorMode::WriteScreenShot(int level, const std::vector<std::uint8_t>& png) {
    return DataDir::writeBytes(screenShotFile(level), png);
}

} // namespace sd
