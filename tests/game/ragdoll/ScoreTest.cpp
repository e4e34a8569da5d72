/*
 * Checks the points of an attempt: how amounts are rounded, what each kind of award is worth, how
 * awards are added and announced, and how a reset clears them. The award functions only work out
 * an amount; addScore then decides by the game state and the category whether it counts. The
 * fixture supplies that state and records each total sent to listeners, so the tests can tell a
 * change that was announced from one that was ignored.
 */
#include "game/ragdoll/Score.h"

#include "engine/platform/Log.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace sd {
namespace {

constexpr long long maxPoints = std::numeric_limits<long long>::max();

// A score whose game state the test sets, and every total it announces.
struct ScoreFixture {
    // Declared before the score, whose function reads it afresh through this on each call. A test
    // can thus change the state midway, but the fixture must not be copied or moved.
    GAMESTATE state = GAMESTATE::SIMULATING;
    Score score{[this] { return state; }};
    std::vector<long long> announced;

    ScoreFixture() {
        score.OnScoreChange.add(this, [this](long long total) { announced.push_back(total); });
    }
};

TEST(ScoreRounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float product;
        long long expected;
    };
    // Exact halves go to the even side, 562.5 to 562 but 337.5 to 338, while 393.75 is no tie and
    // goes to 394. Just under a half must give 0, which adding 0.5 as a float and cutting would
    // miss. What is not a number gives 0, and values beyond the range stop at its ends.
    for (const Case& c :
         {Case{2.5f, 2}, Case{3.5f, 4}, Case{562.5f, 562}, Case{337.5f, 338}, Case{393.75f, 394},
          Case{-2.5f, -2}, Case{0.49999997f, 0}, Case{99.99999f, 100}, Case{std::nanf(""), 0},
          Case{1e30f, maxPoints}, Case{-1e30f, std::numeric_limits<long long>::min()}})
        EXPECT_EQ(Score::rounded(c.product), c.expected) << "product " << c.product;
}

TEST(ScoreAwards, ProducersAddTheFormulaAmounts) {
    struct Case {
        const char* what;
        long long amount;
        long long expected;
    };
    // Air pays 100 and flips 200 times their count. A vehicle piece pays 25 times its mass, plus
    // 2000 when the force is above 1.1e9: 2000 + 4 x 25 = 2100. A torn part pays 75 x multiplier x
    // (count + 4), so the second one at 1.25 gives 75 x 1.25 x 6 = 562.5, rounded to 562.
    const Case cases[] = {
        {"first air award", Score::airAward(1), 100},
        {"second air award", Score::airAward(2), 200},
        {"third air award", Score::airAward(3), 300},
        {"first flip", Score::flipAward(1), 200},
        {"second flip", Score::flipAward(2), 400},
        {"vehicle piece of mass 4 at 1e9", Score::vehicleBreakAward(1e9f, 4), 100},
        {"force exactly at the threshold", Score::vehicleBreakAward(1.1e9f, 0), 0},
        {"force above the threshold", Score::vehicleBreakAward(1.2e9f, 4), 2100},
        {"light piece rounds to even", Score::vehicleBreakAward(0, 0.1f), 2},
        {"first torn arm", Score::dismemberAward(1.0f, 1), 375},
        {"second part, a vital one", Score::dismemberAward(1.25f, 2), 562},
        {"third part, a foot", Score::dismemberAward(0.75f, 3), 394},
        {"second part, a foot", Score::dismemberAward(0.75f, 2), 338},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.amount, c.expected) << c.what;
}

TEST(ScoreAdding, EachCategoryGrowsItsOwnFigureAndTheTotal) {
    ScoreFixture f;
    f.score.addScore(10, SCORE_TYPE::DAMAGE);
    f.score.addScore(10, SCORE_TYPE::BONEBREAK);
    f.score.addScore(100, SCORE_TYPE::AIR);
    f.score.addScore(200, SCORE_TYPE::FLIP);
    // A second flip shows that a category adds up, 200 + 400 = 600, and does not keep just the
    // latest award.
    f.score.addScore(400, SCORE_TYPE::FLIP);
    f.score.addScore(2100, SCORE_TYPE::VEHICLE);
    f.score.addScore(375, SCORE_TYPE::DISMEMBER);

    const Score& s = f.score;
    EXPECT_EQ(s.damageScore, 10);
    EXPECT_EQ(s.boneBreakScore, 10);
    EXPECT_EQ(s.airScore, 100);
    EXPECT_EQ(s.flipScore, 600);
    EXPECT_EQ(s.vehicleScore, 2100);
    EXPECT_EQ(s.dismemberScore, 375);
    EXPECT_EQ(s.totalScore, 3195);
    // Listeners get the new total after each award, not the amount added: 10, then 10 + 10 = 20,
    // then 120 and so on.
    EXPECT_EQ(f.announced, (std::vector<long long>{10, 20, 120, 320, 720, 2820, 3195}));
    EXPECT_EQ(s.toJson(), (Json{{"total", 3195},
                                {"damage", 10},
                                {"air", 100},
                                {"flip", 600},
                                {"boneBreak", 10},
                                {"vehicle", 2100},
                                {"dismember", 375}}));
}

TEST(ScoreAdding, OutsideTheSimulationNothingCounts) {
    for (GAMESTATE state : {GAMESTATE::JUST_LOADED, GAMESTATE::PREGAME_READY, GAMESTATE::PREGAME_PROPS,
                            GAMESTATE::POSTGAME, GAMESTATE::PAUSE}) {
        // A new fixture for each state, so nothing carries over from the one before.
        ScoreFixture f;
        f.state = state;
        f.score.addScore(500, SCORE_TYPE::DAMAGE);
        f.score.addScore(Score::airAward(1), SCORE_TYPE::AIR);
        EXPECT_EQ(f.score.totalScore, 0) << name(state);
        EXPECT_EQ(f.score.damageScore, 0) << name(state);
        EXPECT_EQ(f.score.airScore, 0) << name(state);
        EXPECT_TRUE(f.announced.empty()) << name(state);
    }
}

TEST(ScoreAdding, StopsAtTheEndOfTheRangeAndDropsUnknownCategories) {
    ScoreFixture f;
    f.score.addScore(maxPoints, SCORE_TYPE::VEHICLE);
    // A plain sum would overflow here; both the category and the total stay at the largest value
    // instead.
    f.score.addScore(maxPoints, SCORE_TYPE::VEHICLE);
    EXPECT_EQ(f.score.vehicleScore, maxPoints);
    EXPECT_EQ(f.score.totalScore, maxPoints);

    LogCapture log;
    // Forgets the totals announced above, so that the list stays empty only if the unknown
    // category announces nothing.
    f.announced.clear();
    f.score.addScore(5, SCORE_TYPE(9));
    EXPECT_EQ(f.score.totalScore, maxPoints);
    EXPECT_TRUE(f.announced.empty());
    EXPECT_TRUE(log.contains("unknown category 9"));
}

TEST(ScoreReset, ClearsEveryFigureAndAnnouncesZeroEachTime) {
    ScoreFixture f;
    f.score.addScore(30, SCORE_TYPE::DAMAGE);
    f.score.addScore(562, SCORE_TYPE::DISMEMBER);
    f.state = GAMESTATE::POSTGAME; // the figures stay readable after the attempt, a reset still clears them
    f.score.reset();
    EXPECT_EQ(f.score.toJson(), (Json{{"total", 0},
                                      {"damage", 0},
                                      {"air", 0},
                                      {"flip", 0},
                                      {"boneBreak", 0},
                                      {"vehicle", 0},
                                      {"dismember", 0}}));
    // There is nothing left to clear, yet zero is announced again: listeners hear of each reset,
    // not just of changes.
    f.score.reset();
    // 30 and 30 + 562 = 592 from the awards, then one zero for each reset.
    EXPECT_EQ(f.announced, (std::vector<long long>{30, 592, 0, 0}));
}

} // namespace
} // namespace sd
