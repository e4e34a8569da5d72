/*
 * Keeps an achievement's counter and state together in one preference string and moves the state
 * from running to waiting to collected. Nothing is cached: each getter parses the string again,
 * and each setter reads it, changes one half and writes both back. UpdateAchievement acts only
 * while running and TakeReward only while a reward waits, so collecting a second time pays
 * nothing.
 */
#include "game/progress/GameAchievement.h"

#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "game/progress/CompositeFormat.h"
#include "game/progress/GameFlowData.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/progress/StoredNumber.h"

#include <limits>
#include <string_view>

namespace sd {
namespace {

// These numbers are part of the stored format, so renumbering them would change the meaning of
// saved progress. GameFlowData::CountComplete also compares with a literal 2.
constexpr int running = 0;
constexpr int rewardWaiting = 1;
constexpr int collected = 2;

// Indexed by achieID.
constexpr std::string_view descriptionKeys[] = {"completedismount",  "scorepoints", "breakbonetimes",
                                                "dismemberparts",    "onairfor",    "doflips",
                                                "breakvehicleparts", "earncoins",   "watchvideostime"};

} // namespace

// The two halves fail separately: "12:5" keeps the counter 12 but reads the state as 0, since 5 is
// out of range. Without a colon the whole string is taken as the counter and the state is running.
GameAchievement::Progress GameAchievement::readProgress() const {
    std::string stored = Prefs::getString(achiePref, "0:0");
    std::size_t colon = stored.find(':');
    std::optional<std::int64_t> counter = parseStoredInteger(std::string_view(stored).substr(0, colon));
    std::optional<int> state = colon == std::string::npos
                                   ? std::nullopt
                                   : parseStoredInt32(std::string_view(stored).substr(colon + 1));
    if (state && (*state < running || *state > collected)) state.reset();
    // Reading only reports the damage; the stored string stays as it is until the next write.
    if (!counter || !state)
        Log::warn("Achievement progress \"{}\" under \"{}\" is damaged", stored, achiePref);
    return Progress{counter.value_or(0), state.value_or(running)};
}

void GameAchievement::writeProgress(Progress progress) const {
    Prefs::setString(achiePref, std::to_string(progress.counter) + ":" + std::to_string(progress.state));
}

long long GameAchievement::currentPlayingAmount() const { return readProgress().counter; }

void GameAchievement::setCurrentPlayingAmount(long long amount) {
    Progress progress = readProgress();
    progress.counter = amount;
    writeProgress(progress);
}

int GameAchievement::currentState() const { return readProgress().state; }

void GameAchievement::setCurrentState(int state) {
    Progress progress = readProgress();
    progress.state = state;
    writeProgress(progress);
}

bool GameAchievement::CheckAchievement() const { return currentPlayingAmount() >= achieAmount; }

void GameAchievement::UpdateAchievement(long long amount) {
    // Amounts that arrive after the target was reached are dropped. With target 10 and counter 8,
    // adding 5 stores 13 and sets the state to waiting, and later calls leave 13 alone.
    if (currentState() != running) return;
    // A huge (damaged) counter or amount holds at the 64-bit limits instead of wrapping.
    long long counter = 0;
    if (__builtin_add_overflow(currentPlayingAmount(), amount, &counter))
        counter = amount > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
    setCurrentPlayingAmount(counter);
    // This has to follow the store above, because CheckAchievement reads the counter back from the
    // preferences.
    if (CheckAchievement()) setCurrentState(rewardWaiting);
}

void GameAchievement::TakeReward() {
    if (currentState() != rewardWaiting) return;
    Ref<PlayerPersistentData> player = PlayerPersistentData::instance();
    if (!player) {
        Log::warn("Achievement \"{}\": no player data to pay the reward to; kept waiting", achiePref);
        return;
    }
    // Lives to the end of the function, so it spans both the payment and the state change.
    Prefs::Transaction collection;
    player->addCoin(achieReward);
    setCurrentState(collected);
}

std::string GameAchievement::achieDesc() const {
    if (achieID < 0 || achieID >= int(std::size(descriptionKeys))) return "Test Description";
    return std::string(descriptionKeys[achieID]);
}

std::string GameAchievement::detailDesc() const {
    Ref<GameFlowData> flow = GameFlowData::instance();
    // Without a GameFlowData the bare key is the pattern; it holds no placeholder and comes out
    // unchanged.
    std::string description = flow ? flow->text(achieDesc()) : achieDesc();
    return compositeFormat(description, {std::to_string(achieAmount)});
}

} // namespace sd
