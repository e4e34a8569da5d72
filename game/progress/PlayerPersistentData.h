#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"

#include <string>
#include <vector>

namespace sd {

// What the game remembers about the player between launches: coins, spin tokens, best scores, the daily
// reward, owned items, today's trial plays and the sound and slow-motion switches. Every value lives in
// the preference store and is read and written there on each access; nothing is kept here. One object per
// process, surviving scene loads.
//
// Updates that belong together (a purchase, a coin change with its achievement) are one store transaction.
// Damaged stored values never stop the game: a negative "Coin" reads as 0, a number of another form as the
// nearest whole number within range (rewritten once); a "BestScore"
// entry without ":" or with a level that is not a 32-bit number matches no level and is written back as it
// was; a score that is not a 32-bit number reads as 0 and is replaced by the next best score of that
// level; empty owned-item entries are skipped, and level 0 and doll 0 are owned whatever the list says.
// Each case writes a log line.
class PlayerPersistentData : public Component {
public:
    /// When set, every item counts as owned (a development switch of the scene object).
    bool UnlockAll = false;

    // Raised with the new balance after every write of the coin balance.
    Event<int> OnCoinChange;

    static Ref<PlayerPersistentData> mInstance;
    // mInstance; while unset, the first object of this type in the loaded scenes becomes it.
    static Ref<PlayerPersistentData> instance();

    static void reflect(Fields<PlayerPersistentData>& f) {
        f.field("UnlockAll", &PlayerPersistentData::UnlockAll, "every item counts as owned");
    }

    void awake() override;
    void onDestroy() override;

    int Coin() const;
    // Reports a gain to the "earncoins" achievements, stores the value and raises OnCoinChange.
    void setCoin(int value);
    // Adds `amount` (negative to spend) to the balance, held between 0 and the largest int.
    void addCoin(long long amount);
    int Spin() const;
    void setSpin(int value);
    int RewardedLevelPlayToday() const;
    void setRewardedLevelPlayToday(int value);
    std::string DailyReward() const;
    void setDailyReward(const std::string& value);
    // "year:month:day" of the last day whose daily offer granted a spin token (stored under "DailySpinDay",
    // empty before the first), so a token comes once per day however often the menu starts.
    std::string DailySpinDay() const;
    void setDailySpinDay(const std::string& value);
    bool Sound() const;
    void setSound(bool on);
    bool Slow() const;
    void setSlow(bool on);

    // The "BestScore" entries ("level:score") in stored order.
    std::vector<std::string> BestScore() const;
    void setBestScore(const std::vector<std::string>& entries);
    int getBestScore(int levelID) const;
    // Records `score` when it beats the level's stored best (or the level has none); true when written.
    // Scores are kept within 0 and the largest 32-bit value, so they read back; a negative level id is
    // refused, as its "-" would break the stored list.
    bool setBestScore(int levelID, long long score);

    // The owned item ids ("LEVEL0", "DOLL3"), first occurrences in stored order.
    std::vector<std::string> listShopItemOwned() const;
    void unlockItem(const std::string& stringData);
    // How many distinct owned ids contain `stringData` ("DOLL" counts owned dolls).
    int getCountShopItemOfType(const std::string& stringData) const;
    // Pays `price` when the balance covers it.
    bool checkBuy(int price);
    // Pays `price` and adds the item to the owned list as one update; false (nothing changed) when the
    // balance does not cover it.
    bool buyItem(const std::string& itemString, int price);
    // True for id -1 ("none") and with UnlockAll; otherwise whether `itemString` is owned exactly.
    bool hasShopItem(const std::string& itemString, int id) const;
};

} // namespace sd
