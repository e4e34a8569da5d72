/*
 * Runs a hand-built results panel through engine frames and checks what it pays, records and
 * offers for a given score. A call to show() starts a result, and the frames after it carry the
 * count-up through to the follow-up buttons; then labels, button states and stored data are
 * compared. Payment happens inside show(), so a balance adds up over repeated shows, while the
 * offers have to be waited for. The base fixture has no game controller and its scores land on
 * level 0. The derived fixture supplies one with level 5, which brings in price, ownership and
 * missions.
 */
#include "game/screens/EndgameUIController.h"

#include "ScreensFixture.h"
#include "engine/platform/Random.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "game/core/GameController.h"
#include "game/core/Level.h"
#include "game/screens/PanelMission.h"

#include <set>

using namespace sd;
using namespace sd::test;

namespace {

class EndgameTest : public ScreensTest {
protected:
    // The base set-up goes first because the player and the objects are created on top of it.
    // Widgets are made here and wired by hand, so a field the results come to use has to be added
    // here too.
    void SetUp() override {
        ScreensTest::SetUp();
        player = &makePlayer();
        GameObject& root = GameObject::create("Endgame");
        results = &root.addComponent<EndgameUIController>();
        auto label = [&](const char* name) { return Ref<UILabel>(make<UILabel>(name, &root)); };
        auto object = [&](const char* name) {
            return Ref<GameObject>(GameObject::create(name, &root.transform()));
        };
        results->coin = label("Coin");
        results->damage = label("Damage");
        results->air = label("Air");
        results->flip = label("Flip");
        results->bone = label("Bone");
        results->vehicle = label("Vehicle");
        results->dismember = label("Dismember");
        results->total = label("Total");
        results->noVideo = object("NoVideo");
        results->moreCoin = label("MoreCoin");
        results->x2Group = object("X2Group");
        // Parented to X2Group instead of the root, so switching the group off takes the button
        // with it.
        results->x2Button = Ref<TweenScale>(make<TweenScale>("X2Button", results->x2Group.get()));
        results->highScoreBonus = Ref<TweenAlpha>(make<TweenAlpha>("NewBest", &root));
        results->grdButton = Ref<UIGrid>(make<UIGrid>("Buttons", &root));
        results->buttonUnlock = object("Unlock");
        results->buttonAdsTryMore = object("AdsTryMore");
        results->replayButton = object("Replay");
        results->tomenuButton = object("ToMenu");
        results->toEditroButton = object("ToEditor");
        engine.frame(1.f / 60);
    }

    // Shows a result and runs until the count-up, the payout and the offers are through.
    void showAndFinish(long long total, long long damage = 0) {
        // The total alone decides the coins; damage is passed separately so that a test can watch
        // one figure count. The remaining figures stay at zero.
        results->show(total, damage, 0, 0, 0, 0, 0);
        runFor(3);
    }

    PlayerPersistentData* player = nullptr;
    EndgameUIController* results = nullptr;
};

struct CoinCase {
    long long score;
    bool newBest;
    int coins;
};

class CoinFigures : public EndgameTest, public ::testing::WithParamInterface<CoinCase> {};

// Thirty points make one coin, rounded down, and a new best adds 5 percent but at least one coin.
// So 9000 gives 300, or 300 + 15 = 315 as a new best, and 59 gives 1, or 1 + 1 = 2.
TEST_P(CoinFigures, ConvertsTheScore) {
    EXPECT_EQ(results->coinsForScore(GetParam().score, GetParam().newBest), GetParam().coins);
}

// The pairs sit on the rounding edges: 29 is one point short of a coin, and 3000 and 3030 are
// exactly one coin apart. 450000 still converts at the plain rate, to 15000. A negative score
// counts as 0 coins, to which a new best still adds its minimum of one.
INSTANTIATE_TEST_SUITE_P(Scores, CoinFigures,
                         ::testing::Values(CoinCase{9000, false, 300}, CoinCase{9000, true, 315},
                                           CoinCase{29, false, 0}, CoinCase{29, true, 1},
                                           CoinCase{0, true, 1}, CoinCase{59, true, 2},
                                           CoinCase{3000, false, 100}, CoinCase{3030, false, 101},
                                           CoinCase{450000, false, 15000},
                                           // Beyond 32 bits: held at the ends, never a negative payout.
                                           CoinCase{-500, false, 0}, CoinCase{-(1LL << 40), true, 1}));

// At thirty points a coin 600000 would give 20000, but past 15000 the result is drawn from 15011
// to 15999 instead. The new-best bonus is then taken from the drawn amount.
TEST_F(EndgameTest, AboveTheCeilingARandomBonusReplacesTheRest) {
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        Random::seed(seed);
        int coins = results->coinsForScore(600000, false);
        EXPECT_GE(coins, 15011);
        EXPECT_LE(coins, 15999);
        seen.insert(coins);
        // Seeding again makes the second call draw the same amount, so the two results differ by
        // the bonus alone: a draw of 15011 becomes 15011 + 750 = 15761.
        Random::seed(seed);
        EXPECT_EQ(results->coinsForScore(600000, true), coins + int(0.05f * float(coins)));
    }
    // The range holds 989 values, so 300 draws should give well over 100 different ones and come
    // close to both ends. This catches a draw that is stuck or covers part of the range. The seeds
    // are fixed, which keeps the outcome the same on each run.
    EXPECT_GT(seen.size(), 100u);
    EXPECT_LT(*seen.begin(), 15050);
    EXPECT_GT(*seen.rbegin(), 15950);
}

// The stored best of 1000000 keeps 9000 from being a new best, so the payout is the plain 300 and
// the balance goes from 50 to 350. The later balance checks make sure that neither the count-up
// nor its end pays again.
TEST_F(EndgameTest, PaysWithTheBestScoreThenCountsUp) {
    player->setBestScore(0, 1000000);
    player->setCoin(50);
    results->show(9000, 1234, 0, 0, 0, 0, 0);
    EXPECT_EQ(results->total->text, "9000") << "the total shows whole from the start";
    EXPECT_EQ(results->air->text, "0");
    EXPECT_EQ(results->coin->text, "0");
    EXPECT_EQ(results->moreCoin->text, "+300") << "the offer shown during the count names its coins";
    // Paid at once, so leaving during the count-up loses nothing.
    EXPECT_EQ(player->Coin(), 350);
    // Five frames are about 0.08 seconds, early enough to catch the damage figure between 0 and
    // its final value.
    engine.run(5, 1.f / 60);
    int partial = std::stoi(results->damage->text);
    EXPECT_GT(partial, 0);
    EXPECT_LT(partial, 1234);
    runFor(3);
    EXPECT_EQ(results->damage->text, "1234");
    EXPECT_EQ(results->air->text, "0");
    EXPECT_EQ(results->coin->text, "300");
    EXPECT_EQ(player->Coin(), 350);
    runFor(2);
    EXPECT_EQ(player->Coin(), 350);
}

// The limit is exclusive: 3000 points earn exactly 100 coins and get no offer, 3030 earn 101 and
// do. The balance of 201 is both payouts without any doubling.
TEST_F(EndgameTest, DoubleCoinsAreOfferedAboveOneHundred) {
    player->setBestScore(0, 1000000);
    showAndFinish(3000);
    EXPECT_EQ(results->coinEarnedAmount, 100);
    EXPECT_FALSE(results->x2Group->activeSelf());
    showAndFinish(3030);
    EXPECT_EQ(results->coinEarnedAmount, 101);
    EXPECT_TRUE(results->x2Group->activeSelf());
    EXPECT_EQ(results->moreCoin->text, "+101");
    EXPECT_EQ(player->Coin(), 201);
}

// With nothing stored the first 9000 is a new best and pays 315. The same score again pays the
// plain 300, which makes 615, and the badge from the first result has to go away.
TEST_F(EndgameTest, ANewBestAddsItsBonusAndShowsTheBadge) {
    showAndFinish(9000);
    EXPECT_TRUE(results->bestScore);
    EXPECT_EQ(player->getBestScore(0), 9000);
    EXPECT_EQ(player->Coin(), 315);
    EXPECT_TRUE(results->highScoreBonus->gameObject().activeSelf());

    showAndFinish(9000); // equal is no new best
    EXPECT_FALSE(results->bestScore);
    EXPECT_EQ(player->Coin(), 615);
    EXPECT_FALSE(results->highScoreBonus->gameObject().activeSelf());
}

// Without a controller the level is number 0, which the player owns here without buying it. Replay
// therefore takes the place of unlock and try again.
TEST_F(EndgameTest, AnOwnedLevelOffersReplayAndTheMenu) {
    showAndFinish(100);
    EXPECT_TRUE(player->hasShopItem("LEVEL0", 0));
    EXPECT_TRUE(results->replayButton->activeSelf());
    EXPECT_FALSE(results->buttonUnlock->activeSelf());
    EXPECT_FALSE(results->buttonAdsTryMore->activeSelf());
    EXPECT_TRUE(results->tomenuButton->activeSelf());
    EXPECT_FALSE(results->toEditroButton->activeSelf());
}

// The first result pays 315 as a new best and leaves its buttons and badge up, so the checks right
// after the next show prove that it clears them. The two shows of 6000 pay 200 each, though the
// second interrupts the first.
TEST_F(EndgameTest, ANewShowHidesTheFollowUpsAndRestartsTheCount) {
    showAndFinish(9000);
    results->show(6000, 500, 0, 0, 0, 0, 0);
    EXPECT_FALSE(results->replayButton->activeSelf());
    EXPECT_FALSE(results->tomenuButton->activeSelf());
    EXPECT_FALSE(results->highScoreBonus->gameObject().activeSelf());
    EXPECT_EQ(results->coin->text, "0");
    engine.run(3, 1.f / 60);
    results->show(6000, 500, 0, 0, 0, 0, 0); // stops the first count; each attempt is paid once, at its show
    runFor(3);
    EXPECT_EQ(player->Coin(), 315 + 200 + 200);
}

// In editor mode the best score belongs to the map record selected by id_level_current, and
// neither coins nor the BestScore preference are touched. The deleted record comes first in the
// list, so updating by position instead of by id would show up in the comparison.
TEST_F(EndgameTest, EditorModeWritesTheMapRecordAndPaysNothing) {
    GameData::gameMode = GameMode::EDITOR;
    LevelEditor deleted;
    deleted.id = 3;
    deleted.isDelete = true;
    deleted.bestScore = 10;
    LevelEditor map;
    map.id = 4;
    map.name = "Cliff";
    map.bestScore = 100;
    map.canPlay = false;
    map.posDoll = {3, 9, 0};
    GameDataEditorMode::WriteLevelEditorData({deleted, map});
    GameDataEditorMode::id_level_current = 4;

    showAndFinish(9000);
    EXPECT_TRUE(results->bestScore);
    EXPECT_EQ(results->coinEarnedAmount, 0);
    EXPECT_EQ(player->Coin(), 0);
    EXPECT_FALSE(Prefs::hasKey("BestScore"));
    map.bestScore = 9000; // and nothing else of the record changes
    EXPECT_EQ(GameDataEditorMode::GetLevelEditor(), (std::vector<LevelEditor>{deleted, map}));
    EXPECT_FALSE(results->tomenuButton->activeSelf());
    EXPECT_TRUE(results->toEditroButton->activeSelf());

    EXPECT_FALSE(results->isBestScore(9000)); // equal is no new best
    GameDataEditorMode::id_level_current = 3; // deleted maps are skipped
    EXPECT_FALSE(results->isBestScore(1 << 30));
    GameDataEditorMode::id_level_current = 8;
    // No record has id 8, so even a huge score is no best, and the list below must come out
    // unchanged.
    EXPECT_FALSE(results->isBestScore(1 << 30));
    EXPECT_EQ(GameDataEditorMode::GetLevelEditor(), (std::vector<LevelEditor>{deleted, map}));
}

// Both video buttons share one notice. Each pass ends with it hidden again, so the second pass
// shows that its own button raised it. The balance stays at the 300 paid by the show, and the
// double offer remains for another try.
TEST_F(EndgameTest, AVideoButtonWithoutAReadyAdSaysSoAndPaysNothing) {
    player->setBestScore(0, 1000000);
    showAndFinish(9000);
    EXPECT_FALSE(results->noVideo->activeSelf());
    for (const char* button : {"double coins", "try again"}) {
        if (button == std::string("double coins"))
            results->X2Coin();
        else
            results->WatchAdTryOnceMore();
        runFor(1);
        EXPECT_TRUE(results->noVideo->activeSelf()) << button << ": the notice stays a while";
        runFor(results->noVideoSeconds);
        EXPECT_FALSE(results->noVideo->activeSelf()) << button << ": and then goes";
    }
    EXPECT_EQ(player->Coin(), 300);
    EXPECT_TRUE(results->x2Group->activeSelf());
}

} // namespace

namespace {

// The results over level 5 (price 300) of a controller whose object stays inactive, so only its fields
// take part.
class EndgameOnLevel : public EndgameTest {
protected:
    // The holder is switched off before the controller and level are made under it; the other way
    // round they would be created active.
    void SetUp() override {
        EndgameTest::SetUp();
        GameObject& holder = GameObject::create("Inactive");
        holder.setActive(false);
        gc = &make<GameController>("GameController", &holder);
        level = &make<Level>("Level5", &holder);
        level->levelID = 5;
        level->price = 300;
        // From here on the results find a current level, so best scores go to number 5 and
        // ownership is looked up as LEVEL5.
        GameController::instance = Ref<GameController>(*gc);
        gc->currentLevel = Ref<Level>(*level);
        results->lbLevelPrice = Ref<UILabel>(make<UILabel>("Price", &results->gameObject()));
    }

    GameController* gc = nullptr;
    Level* level = nullptr;
};

TEST_F(EndgameOnLevel, ALevelNotOwnedOffersUnlockAndTryAgain) {
    showAndFinish(9000);
    EXPECT_EQ(results->lbLevelPrice->text, "300");
    EXPECT_EQ(player->getBestScore(5), 9000);
    EXPECT_TRUE(results->buttonUnlock->activeSelf());
    EXPECT_TRUE(results->buttonAdsTryMore->activeSelf());
    EXPECT_FALSE(results->replayButton->activeSelf());
}

// The first attempt earns 100 + 5 coins, short of the price of 300, so neither balance nor
// ownership may change. With 320 the purchase leaves 20 and swaps the unlock button for replay at
// once, without further frames.
TEST_F(EndgameOnLevel, UnlockLevelBuysOnlyWhatTheBalanceCovers) {
    showAndFinish(3000); // a new best: 105 coins
    results->UnlockLevel();
    EXPECT_EQ(player->Coin(), 105);
    EXPECT_FALSE(player->hasShopItem("LEVEL5", 5));
    EXPECT_TRUE(results->buttonUnlock->activeSelf());

    player->setCoin(320);
    results->UnlockLevel();
    EXPECT_EQ(player->Coin(), 20);
    EXPECT_TRUE(player->hasShopItem("LEVEL5", 5));
    EXPECT_FALSE(results->buttonUnlock->activeSelf());
    EXPECT_TRUE(results->replayButton->activeSelf());
}

struct MissionCase {
    MissionType type;
    int amount;
    bool doneFromStart;
    bool shown;
};

class ResultsMission : public EndgameOnLevel, public ::testing::WithParamInterface<MissionCase> {};

// The description label starts empty, so any text in it means the mission was shown. It is checked
// straight after show(), without running frames.
TEST_P(ResultsMission, ShowsAnOpenMissionOfTheLevel) {
    GameObject& panelObject = GameObject::create("PanelMission");
    PanelMission& panel = panelObject.addComponent<PanelMission>();
    panel.lbDesc = Ref<UILabel>(make<UILabel>("Desc", &panelObject));
    gc->pMission = Ref<PanelMission>(panel);
    level->specialUnlock.missionType = GetParam().type;
    level->specialUnlock.amount = GetParam().amount;
    level->specialUnlock.requireTime = 3;
    level->specialUnlock.doneFromStart = GetParam().doneFromStart;

    results->show(100, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(panel.lbDesc->text.empty(), !GetParam().shown);
}

// The first case is the open mission; each of the others changes one thing that hides it: an
// amount of 0, or a mission already done when the attempt started.
INSTANTIATE_TEST_SUITE_P(Missions, ResultsMission,
                         ::testing::Values(MissionCase{MissionType::Score, 500, false, true},
                                           MissionCase{MissionType::Score, 0, false, false},
                                           MissionCase{MissionType::Score, 500, true, false}));

} // namespace
