/*
 * Checks that a bumper throws back a doll part and plays its sound, while a plain crate gets
 * neither. Both cases send the same body at the same speed and differ only in the DollPart
 * component.
 */
#include "game/hazards/BounceWhenHit.h"

#include "MechanicalFixture.h"
#include "engine/audio/AudioSource.h"

using namespace sd;
using namespace sd::test;

namespace {

class BounceWhenHitTest : public MechanicalTest {};

TEST_F(BounceWhenHitTest, ADollPartIsKnockedAwayFromTheContactPointWithABounce) {
    struct Case {
        const char* name;
        bool dollPart;
        bool knocked;
    };
    for (const Case& c : {Case{"a doll part", true, true}, Case{"a crate", false, false}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset scene, so gravity and the player data are set up again
        // instead of being carried over.
        engine.scenes().resetActive();
        Physics::setGravity(Vector3::zero());
        player = &GameObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
        BounceWhenHit& bumper = *spawn("Hazard/Bumper").getComponent<BounceWhenHit>();
        bumper.force = 30;
        // Comes in from the left a little above the centre: the contact is on the upper left.
        Rigidbody& hitter = body("Hitter", {-6, 1.2f, 0}, 1, c.dollPart);
        hitter.setVelocity({8, 0, 0});
        seconds(0.5f);
        Vector3 v = hitter.velocity();
        if (c.knocked) {
            // The body arrives at 8, so a speed above 25 can only come from the bumper's force of
            // 30; an ordinary rebound stays under 10.
            EXPECT_GT(v.magnitude(), 25);
            EXPECT_LT(v.x, 0);
            EXPECT_GT(v.y, 0);
        } else {
            EXPECT_LT(v.magnitude(), 10);
        }
        EXPECT_EQ(bumper.ballAudio->isPlaying(), c.knocked);
        EXPECT_EQ(bumper.bounceClip, "bounce");
    }
}

} // namespace
