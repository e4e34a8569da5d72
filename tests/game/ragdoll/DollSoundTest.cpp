/*
 * Checks when a doll screams, how slow motion changes the pitch of its sounds, and which pose sets
 * the editor draws from. The sound tests need open preferences and a player component, which SetUp
 * makes before any doll. The editor test stands apart with its own engine and learns what was
 * drawn from the log.
 */
#include "RagdollFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "game/editor/GameDataEditorMode.h"
#include "game/progress/PlayerPersistentData.h"
#include "platform/TempDir.h"

#include <algorithm>

using namespace sd;
using namespace sd::test;

namespace {

class DollSoundTest : public RagdollTest {
protected:
    TempDir tmp;
    PlayerPersistentData* player = nullptr;

    void SetUp() override {
        ASSERT_TRUE(Prefs::open(tmp / "prefs.db"));
        player = &GameObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
    }
    // Runs before the members are destroyed, so the database is closed by the time tmp goes.
    void TearDown() override { Prefs::close(); }
};

TEST_F(DollSoundTest, TheScreamNeedsSoundALiveHeadAndSilenceFirst) {
    struct Case {
        const char* name;
        bool soundSetting, allowSound, headTorn;
        bool screams;
    };
    const Case cases[] = {
        {"everything allows it", true, true, false, true},
        {"sound switched off", false, true, false, false},
        {"a silent doll", true, false, false, false},
        {"the head torn off", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.scenes().resetActive();
        // The reset scene no longer holds the player made in SetUp, so the pointer is set to a new
        // one, ready before the doll's first frame.
        player = &GameObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
        player->setSound(c.soundSetting);
        Doll& d = doll();
        d.allowSound = c.allowSound;
        // The list alone decides that the head counts as torn; its joint is still whole here.
        if (c.headTorn) d.listTearedPart = {"Head"};
        d.Scream();
        EXPECT_EQ(d.scream->isPlaying(), c.screams);
        EXPECT_EQ(d.scream->clip(), "scream");
    }
}

TEST_F(DollSoundTest, AScreamStillPlayingIsNotRestartedAndStopsWithTheHead) {
    Doll& d = doll();
    d.Scream();
    engine.frame(0.2f);
    float into = d.scream->time();
    ASSERT_GT(into, 0);
    d.Scream();
    // A restart would put the playing time back to the beginning, below the value read after 0.2
    // seconds.
    EXPECT_GE(d.scream->time(), into) << "not started over";
    d.OnPartTear(d.getPart("Head"));
    EXPECT_FALSE(d.scream->isPlaying());
}

TEST_F(DollSoundTest, SlowMotionLowersEveryDollSound) {
    Doll& d = doll();
    d.OnGameTimeChange(0.75f);
    EXPECT_EQ(d.scream->pitch(), 0.75f);
    EXPECT_EQ(d.ouch->pitch(), 0.75f);
    for (const auto& [name, part] : d.parts) {
        EXPECT_EQ(part->hitAudio->pitch(), 0.75f) << name;
        EXPECT_EQ(part->boneBreakAudio->pitch(), 0.75f) << name;
    }
}

TEST(DollEditorPose, DrawsFromTheFirstElevenSetsOfTheEditorTable) {
    Engine engine;
    GameObject* object = instantiate("Doll/Doll0");
    engine.frame(1.f / 60);
    Doll& d = *object->getComponent<Doll>();
    d.loadPose("NoVehicle", 0);
    d.loadPose("NoVehicle", 1);
    // A fixed seed makes the 200 draws the same on each run.
    Random::seed(7);
    LogCapture log;
    for (int i = 0; i < 200; ++i)
        d.nextPoseEditor(3);
    const auto& table = GameDataEditorMode::prefixPoseNotDefault;
    int drawn = 0;
    for (const std::string& line : log.lines()) {
        auto set = std::find_if(table.begin(), table.end(), [&](std::string_view name) {
            // A drawn pose is logged as its set's name and one more character, as in "UFO0". The
            // length check keeps a set from matching a longer name that merely begins with it.
            return line.size() == name.size() + 1 && line.starts_with(name);
        });
        if (set == table.end()) continue;
        ++drawn;
        EXPECT_NE(*set, "UFO") << "the table's last name is never drawn";
    }
    // One matching line for each call, so no draw went unseen by the check above.
    EXPECT_EQ(drawn, 200);
    // Drawing for the editor leaves the doll's own place among its poses as loadPose set it.
    EXPECT_EQ(d.currentPose, 1);
    EXPECT_EQ(d.savedPrefix, "NoVehicle");
}

} // namespace
