/*
 * Turns typed accessors into reads and writes of the preference store, so a value changed
 * elsewhere in the store shows at the next call. The numbers go through readStoredInt, which
 * repairs damaged values, while best scores and owned items are "-"-separated texts that split and
 * join take apart and rebuild. Coin changes from addCoin and checkBuy end in setCoin, which
 * reports gains, stores the balance and raises the event. Ownership queries share one parsed copy
 * of the owned list, refreshed when the stored text differs from the text it was parsed from.
 */
#include "game/progress/PlayerPersistentData.h"

#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/StateDump.h"
#include "game/progress/GameFlowData.h"
#include "game/progress/StoredNumber.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <unordered_set>

namespace sd {
namespace {

constexpr const char* bestScoreKey = "BestScore";
constexpr const char* ownedKey = "ShopItemOwned";
constexpr int earnCoinsAchievement = 7;
// Owned from the start, whatever the stored list says.
constexpr const char* freeItems[] = {"LEVEL0", "DOLL0"};

// Keeps empty pieces: "a--b" gives "a", "" and "b", and an empty text gives one empty piece, so
// the result has at least one element. For the last piece `end` is npos, and substr cuts the
// oversized length at the end of the text.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// The inverse of split as long as no part contains the separator; that is why ids and numbers
// holding a "-" are refused before they reach the store.
std::string join(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += separator;
        text += parts[i];
    }
    return text;
}

// One "level:score" entry; `level` is empty when the entry names no level.
struct BestScoreEntry {
    std::optional<int> level;
    int score = 0;
};

// An entry without a usable level comes back with `level` empty, which equals no level id, so
// callers need no separate test for it. "3:abc" gives level 3 with score 0, and "2:500:7" does too
// for level 2, because "500:7" is not a number.
BestScoreEntry parseEntry(const std::string& entry) {
    std::size_t colon = entry.find(':');
    if (colon == std::string::npos) {
        Log::warn("BestScore entry \"{}\" has no ':'; skipped", entry);
        return {};
    }
    BestScoreEntry parsed;
    parsed.level = parseStoredInt32(std::string_view(entry).substr(0, colon));
    if (!parsed.level) {
        Log::warn("BestScore entry \"{}\" names no level; skipped", entry);
        return parsed;
    }
    std::optional<int> score = parseStoredInt32(std::string_view(entry).substr(colon + 1));
    if (!score) Log::warn("BestScore entry \"{}\" holds no score; reading 0", entry);
    parsed.score = score.value_or(0);
    return parsed;
}

// The owned ids of one stored text: the free items it lacks, then the first occurrence of each stored id.
struct OwnedItems {
    std::string stored;
    bool parsed = false;
    std::vector<std::string> ordered;
    std::unordered_set<std::string> ids;
};

// The store is read at every call; the list is split again only when its text changed, so a long (or
// damaged) list costs one read and one comparison per ownership test.
const OwnedItems& ownedItems() {
    static OwnedItems cache;
    std::string stored = Prefs::getString(ownedKey, "LEVEL0-DOLL0");
    // `parsed` tells the untouched cache from one built for an empty stored text. Without it an
    // empty text would match at the first call and the free items would be missing.
    if (cache.parsed && stored == cache.stored) return cache;
    OwnedItems fresh;
    auto add = [&](std::string id) {
        // The set decides whether an id is new and the vector keeps the order. Empty ids, as a
        // doubled or trailing "-" produces, are dropped here.
        if (!id.empty() && fresh.ids.insert(id).second) fresh.ordered.push_back(std::move(id));
    };
    std::vector<std::string> entries = split(stored, '-');
    // Holds copies, so the later loop may move the ids out of `entries`. Missing free items go in
    // first: "DOLL3-DOLL3-LEVEL0" becomes DOLL0, DOLL3, LEVEL0.
    std::unordered_set<std::string> storedIds(entries.begin(), entries.end());
    for (const char* id : freeItems)
        if (!storedIds.contains(id)) {
            Log::warn("Owned items lack {}, which is always owned; adding it", id);
            add(id);
        }
    for (std::string& id : entries)
        add(std::move(id));
    fresh.stored = std::move(stored);
    fresh.parsed = true;
    // Callers hold a reference into this cache, so a call after the stored text has changed
    // replaces the list under them. Copy the list before writing the store and asking again.
    cache = std::move(fresh);
    return cache;
}

} // namespace

SD_COMPONENT(PlayerPersistentData);

Ref<PlayerPersistentData> PlayerPersistentData::mInstance;

Ref<PlayerPersistentData> PlayerPersistentData::instance() {
    if (!mInstance && Engine::exists()) {
        for (Scene* scene : Engine::instance().scenes().loaded())
            if (auto* found = scene->findObjectOfType<PlayerPersistentData>()) {
                mInstance = Ref<PlayerPersistentData>(found);
                break;
            }
    }
    return mInstance;
}

void PlayerPersistentData::awake() {
    // An object that does not get the singleton slot registers nothing, and onDestroy makes the
    // matching test, so its end leaves the entries of the real instance in place.
    if (!claimSingleton(mInstance, *this, true)) return;
    StateDump::add(
        "coins", [] { return Json(mInstance ? mInstance->Coin() : 0); }, this);
    StateDump::add(
        "spins", [] { return Json(mInstance ? mInstance->Spin() : 0); }, this);
    StateDump::add(
        "owned", [] { return Json(mInstance ? mInstance->listShopItemOwned() : std::vector<std::string>{}); },
        this);
}

void PlayerPersistentData::onDestroy() {
    if (mInstance.get() != this) return;
    StateDump::remove("coins", this);
    StateDump::remove("spins", this);
    StateDump::remove("owned", this);
}

// Although const, this writes to the store when the balance is negative, so the warning is not
// repeated at the next read.
int PlayerPersistentData::Coin() const {
    int coin = readStoredInt("Coin", 0);
    if (coin < 0) {
        Log::warn("Stored coin balance {} is negative; reset to 0", coin);
        Prefs::setInt("Coin", 0);
        return 0;
    }
    return coin;
}

void PlayerPersistentData::setCoin(int value) {
    Prefs::Transaction update;
    // The old balance has to be read before the write, as the gain is the difference: 100 to 250
    // reports 150, while 250 to 100 reports 0, so spending does not count against the achievement.
    int current = Coin();
    long long gain = value > current ? (long long)value - current : 0;
    if (Ref<GameFlowData> flow = GameFlowData::instance())
        flow->UpdateAchievement(earnCoinsAchievement, gain);
    Prefs::setInt("Coin", value);
    // Raised after the write, so a listener that calls Coin() sees the new balance. The
    // transaction is still open while listeners run.
    OnCoinChange(value);
}

void PlayerPersistentData::addCoin(long long amount) {
    Prefs::Transaction update;
    // The amount is cut to the int range first, so the 64-bit sum cannot overflow; then the sum is
    // cut to a valid balance. With 100 coins, an amount of -250 leaves 0.
    long long balance = std::clamp<long long>(Coin() + std::clamp<long long>(amount, INT_MIN, INT_MAX), 0,
                                              std::numeric_limits<int>::max());
    setCoin(int(balance));
}

int PlayerPersistentData::Spin() const { return readStoredInt("Spin", 0); }
void PlayerPersistentData::setSpin(int value) { Prefs::setInt("Spin", value); }

int PlayerPersistentData::RewardedLevelPlayToday() const {
    return readStoredInt("RewardedLevelPlayToday", 0);
}
void PlayerPersistentData::setRewardedLevelPlayToday(int value) {
    Prefs::setInt("RewardedLevelPlayToday", value);
}

std::string PlayerPersistentData::DailyReward() const {
    return Prefs::getString("DailyReward", "2017:12:20:-1");
}
void PlayerPersistentData::setDailyReward(const std::string& value) {
    Prefs::setString("DailyReward", value);
}

std::string PlayerPersistentData::DailySpinDay() const { return Prefs::getString("DailySpinDay", ""); }
void PlayerPersistentData::setDailySpinDay(const std::string& value) {
    Prefs::setString("DailySpinDay", value);
}

// Only a stored 1 means on; another number, such as 2, reads as off. With nothing stored the
// switch is on.
bool PlayerPersistentData::Sound() const { return readStoredInt("Sound", 1) == 1; }
void PlayerPersistentData::setSound(bool on) { Prefs::setInt("Sound", on ? 1 : 0); }

bool PlayerPersistentData::Slow() const { return readStoredInt("Slow", 1) == 1; }
void PlayerPersistentData::setSlow(bool on) { Prefs::setInt("Slow", on ? 1 : 0); }

std::vector<std::string> PlayerPersistentData::BestScore() const {
    // The blank in the default is accepted by the number parser, so the entry reads as level 0
    // with score 0.
    return split(Prefs::getString(bestScoreKey, " 0:0"), '-');
}

void PlayerPersistentData::setBestScore(const std::vector<std::string>& entries) {
    Prefs::setString(bestScoreKey, join(entries, '-'));
}

// The first entry of a level wins, and setBestScore updates that same first entry, so a duplicate
// further on has no effect. A level without an entry scores 0.
int PlayerPersistentData::getBestScore(int levelID) const {
    for (const std::string& entry : BestScore()) {
        BestScoreEntry parsed = parseEntry(entry);
        if (parsed.level == levelID) return parsed.score;
    }
    return 0;
}

bool PlayerPersistentData::setBestScore(int levelID, long long score) {
    // "-" joins the entries, so a negative number would split its own entry in two.
    if (levelID < 0) {
        Log::warn("Best score of level {} cannot be stored; ignored", levelID);
        return false;
    }
    // Besides fitting the value to an int, this keeps a "-" out of the written text.
    score = std::clamp<long long>(score, 0, std::numeric_limits<int>::max());
    std::string written = std::to_string(levelID) + ":" + std::to_string(score);
    std::vector<std::string> entries = BestScore();
    for (std::string& entry : entries) {
        BestScoreEntry parsed = parseEntry(entry);
        if (parsed.level != levelID) continue;
        // An equal score is not a new best and writes nothing. With "1:300-2:500" stored, 700 for
        // level 2 gives "1:300-2:700", and 50 for level 3 appends "-3:50".
        if (parsed.score >= score) return false;
        entry = written;
        setBestScore(entries);
        return true;
    }
    entries.push_back(written);
    setBestScore(entries);
    return true;
}

std::vector<std::string> PlayerPersistentData::listShopItemOwned() const { return ownedItems().ordered; }

void PlayerPersistentData::unlockItem(const std::string& stringData) {
    // "-" separates the stored ids, so such an id would come back as two different ones.
    if (stringData.empty() || stringData.find('-') != std::string::npos) {
        Log::warn("Item id \"{}\" cannot be stored; not unlocked", stringData);
        return;
    }
    std::string stored;
    // Rewrites the list from its parsed form, which drops duplicates and adds missing free items.
    // An id already owned is appended once more and dropped again at the next parse, so repeated
    // unlocks do not make the text grow.
    for (const std::string& id : ownedItems().ordered)
        stored += id + "-";
    Prefs::setString(ownedKey, stored + stringData);
}

int PlayerPersistentData::getCountShopItemOfType(const std::string& stringData) const {
    // With nothing stored the count is 0, before the default list comes into play.
    if (!Prefs::hasKey(ownedKey)) return 0;
    const std::vector<std::string>& owned = ownedItems().ordered;
    return int(std::count_if(owned.begin(), owned.end(), [&](const std::string& id) {
        return id.find(stringData) != std::string::npos;
    }));
}

bool PlayerPersistentData::checkBuy(int price) {
    int balance = Coin();
    if (balance < price) return false;
    // Computed in 64 bits and clamped because a negative price would raise the balance, possibly
    // past the largest int.
    setCoin(int(std::clamp<long long>((long long)balance - price, 0, std::numeric_limits<int>::max())));
    return true;
}

bool PlayerPersistentData::buyItem(const std::string& itemString, int price) {
    // Encloses the transaction that setCoin opens, so payment and item belong to one update.
    // Payment comes first, and a refused one leaves before the owned list is touched.
    Prefs::Transaction purchase;
    if (!checkBuy(price)) return false;
    unlockItem(itemString);
    return true;
}

bool PlayerPersistentData::hasShopItem(const std::string& itemString, int id) const {
    if (id == -1 || UnlockAll) return true;
    // Compares whole ids, so owning "DOLL10" does not grant "DOLL1", unlike the substring match of
    // getCountShopItemOfType.
    return ownedItems().ids.contains(itemString);
}

} // namespace sd
