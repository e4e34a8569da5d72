// A child process runs the flows that write the player's data (an attempt's end, a purchase, a reward
// collection, a level unlock) and is killed with SIGKILL at random moments; each restart must find the
// store in a state the flows passed through between two steps, never one a step left half-written.
//
// SD_KILL_ROUNDS sets the number of kills (default 24; the `sweep` label runs a few hundred).
#include "engine/platform/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "game/core/GameController.h"
#include "game/core/GameData.h"
#include "game/core/GameTimeManager.h"
#include "game/core/Level.h"
#include "game/progress/GameFlowData.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/screens/EndgameUIController.h"
#include "platform/TempDir.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace sd;

namespace {

constexpr int killSteps = 40;

Json killTier(int kind, int amount, const std::string& pref) {
    return {{"achieID", kind}, {"achieAmount", amount}, {"achieReward", 7}, {"achiePref", pref}};
}

// The gameplay objects that write the player's data, on the store at `database`.
class FlowWorld {
public:
    explicit FlowWorld(const std::filesystem::path& database) {
        Prefs::open(database);
        Resources::clearCache();
        GameData::gameMode = GameMode::NORMAL;
        // Many achievements, as the real pool has: an attempt's end writes each of them.
        Json pool = Json::array();
        for (int n = 1; n <= killSteps / 4; ++n) // one dismount reward to collect after each attempt
            pool.push_back(killTier(0, n, "Dismounts:" + std::to_string(n)));
        for (int n = 1; n <= 12; ++n) {
            pool.push_back(killTier(1, 4000 * n, "Score:" + std::to_string(n)));
            pool.push_back(killTier(7, 60 * n, "Earn:" + std::to_string(n)));
        }
        Json flowNode = {{"name", "GameFlowData"},
                         {"components", {{{"type", "GameFlowData"}, {"achievementPool", pool}}}}};
        flow = instantiate(Resources::add("Kill/GameFlowData", flowNode))->getComponent<GameFlowData>();
        player = &GameObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
        GameObject::create("GameTimeManager").addComponent<GameTimeManager>();
        gc = &GameObject::create("GameController").addComponent<GameController>();
        results = &GameObject::create("Endgame").addComponent<EndgameUIController>();
        // The HUD's part: the results are shown when the attempt ends.
        gc->OnStateChange.add(this, [this](GAMESTATE state) {
            const Score& s = gc->score;
            if (state == GAMESTATE::POSTGAME)
                results->show(s.totalScore, s.damageScore, s.airScore, s.flipScore, s.boneBreakScore,
                              s.vehicleScore, s.dismemberScore);
        });
        engine.frame(1.f / 60);
        level = &GameObject::create("Level").addComponent<Level>();
        level->specialUnlock.missionType = MissionType::Score;
        level->specialUnlock.amount = 1000;
        level->specialUnlock.requireTime = 5;
        level->specialUnlock.unlockType = SHOP_TYPE::COIN;
        level->specialUnlock.unlockSID = 300;
        gc->currentLevel = Ref<Level>(level);
        player->setCoin(1500);
    }
    ~FlowWorld() { Prefs::close(); }

    void step(int i) {
        switch (i % 4) {
        case 0: // an attempt ends: mission, best score, payout, achievements
            gc->score.totalScore = 2000 + 97 * i;
            gc->endGame();
            gc->startNewGame();
            break;
        case 1:
            player->buyItem("PROP" + std::to_string(i), 25);
            break;
        case 2: // collects every waiting dismount reward at once
            flow->TakeAchievement(0);
            break;
        default:
            level->levelID = 100 + i;
            level->price = 40;
            results->UnlockLevel();
            break;
        }
    }

    Engine engine;
    GameFlowData* flow = nullptr;
    PlayerPersistentData* player = nullptr;
    GameController* gc = nullptr;
    EndgameUIController* results = nullptr;
    Level* level = nullptr;
};

std::string killedStoreState() { return Prefs::entries().dump(); }

int killRounds() {
    const char* text = std::getenv("SD_KILL_ROUNDS");
    return text ? std::max(1, std::atoi(text)) : 24;
}

TEST(PlayerDataKill, EveryKillLeavesAStateThatExisted) {
    test::TempDir dir;
    // The state after each step of an undisturbed run: the only states a killed run may leave.
    std::map<std::string, int> stateAfterStep;
    std::chrono::duration<double> stepTime{};
    {
        FlowWorld world(dir / "reference.db");
        stateAfterStep.emplace(killedStoreState(), 0);
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < killSteps; ++i) {
            world.step(i);
            ASSERT_TRUE(stateAfterStep.emplace(killedStoreState(), i + 1).second)
                << "step " << i << " changed nothing";
        }
        stepTime = (std::chrono::steady_clock::now() - start) / killSteps;
    }
    ASSERT_TRUE(stateAfterStep.rbegin() != stateAfterStep.rend());

    std::mt19937 random(2026);
    int kills = 0, restarts = 0, neverExisted = 0, lostAcknowledged = 0, killedDuringStep = 0;
    for (int round = 0; round < killRounds(); ++round) {
        std::filesystem::path database = dir / ("kill" + std::to_string(round) + ".db");
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            FlowWorld world(database);
            for (int i = 0; i < killSteps; ++i) {
                world.step(i);
                int done = i + 1;
                if (write(pipeEnds[1], &done, sizeof done) != ssize_t(sizeof done)) _exit(3);
            }
            pause(); // acknowledgements may run ahead of the parent: the kill still comes
            _exit(0);
        }
        close(pipeEnds[1]);
        int target = std::uniform_int_distribution<int>(1, killSteps - 4)(random);
        int acknowledged = 0;
        while (acknowledged < target &&
               read(pipeEnds[0], &acknowledged, sizeof acknowledged) == ssize_t(sizeof acknowledged)) {
        }
        auto delay = std::uniform_real_distribution<double>(0, 2 * stepTime.count())(random);
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Steps the child finished between the target and the kill.
        fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
        for (int done = 0; read(pipeEnds[0], &done, sizeof done) == ssize_t(sizeof done);)
            acknowledged = done;
        close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child ended on its own: " << status;
        ++kills;

        ASSERT_TRUE(Prefs::open(database));
        ++restarts;
        EXPECT_TRUE(Prefs::savesToDisk());
        auto found = stateAfterStep.find(killedStoreState());
        if (found == stateAfterStep.end()) {
            ++neverExisted;
            ADD_FAILURE() << "round " << round << ": a state no step left, after step " << acknowledged
                          << ":\n"
                          << killedStoreState();
        } else {
            // Every acknowledged step is kept; at most the one in flight may be too.
            if (found->second < acknowledged) ++lostAcknowledged;
            EXPECT_LE(found->second, acknowledged + 1) << "round " << round;
            if (found->second == acknowledged) ++killedDuringStep;
        }
        Prefs::close();
    }
    EXPECT_EQ(neverExisted, 0);
    EXPECT_EQ(lostAcknowledged, 0);
    std::printf("kills %d, restarts %d, states that never existed %d, acknowledged steps lost %d, "
                "kills that landed before the step in flight committed %d (a step takes %.1f ms)\n",
                kills, restarts, neverExisted, lostAcknowledged, killedDuringStep, stepTime.count() * 1000);
}

} // namespace
