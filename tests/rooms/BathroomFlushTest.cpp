// The pot jump as a player sees it: from anywhere the jump button shows, one arc up and over into
// the bowl, and the flush straight after.
#include "BathroomPlay.h"

#include <cmath>

#include "app/StaticInfo.h"

namespace {

using engine::keys::Left;
using engine::keys::Right;

struct Flight {
    int framesToBowl = 0;
    int floatFrames = 0;     // frames spent turning at the top of the arc
    int directionFlips = 0;  // horizontal reversals
    int climbsAfterFalling = 0;
    int framesFromBowlToExit = -1;
};

struct FlushPlay : BathroomPlay {
    Flight jumpAndWatch() {
        Flight flight;
        pressJump();
        b2Vec2 last = ratAt();
        float lastDx = 0;
        bool falling = false;
        while (flight.framesToBowl < 8 * 60) {
            game.runFrames(1);
            ++flight.framesToBowl;
            if (room().inToilet) break;  // held at the flush spot from here on
            const b2Vec2 at = ratAt();
            const float dx = at.x - last.x;
            const float dy = at.y - last.y;
            if (std::fabs(dx) > 0.01f) {  // not held by a wall
                if (dx * lastDx < 0) ++flight.directionFlips;
                lastDx = dx;
            }
            if (rat().ratPhase == 5) ++flight.floatFrames;
            if (dy < -0.02f) falling = true;
            if (falling && dy > 0.02f) ++flight.climbsAfterFalling;
            last = at;
        }
        for (int frame = 0; frame < 60 && room().inToilet; ++frame) {
            if (room().exitStarted) {
                flight.framesFromBowlToExit = frame;
                break;
            }
            game.runFrames(1);
        }
        return flight;
    }
};

TEST_F(FlushPlay, FromEverySpotOfTheStretchThePotJumpIsOneArcAndTheFlushFollowsAtOnce) {
    struct Case {
        const char* where;
        int key;
        float untilX;  // walk there first (0: take off where the rat landed)
        int maxFloatFrames;
    };
    const Case cases[] = {
        {"where the rat lands", 0, 0, 58},
        {"against the toilet", Left, -28.0f, 30},
        {"at the far end of the stretch", Right, -25.9f, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        start(1);
        popOut();
        if (c.key == Left) {
            ASSERT_TRUE(holdUntil(
                c.key, [&] { return ratAt().x <= c.untilX; }, 2));
        } else if (c.key == Right) {
            ASSERT_TRUE(holdUntil(
                c.key, [&] { return ratAt().x >= c.untilX; }, 2));
        }
        ASSERT_TRUE(StaticInfo::isVisibleIam) << "the jump button shows at x " << ratAt().x;

        const int flushes = game.effectsPlayed("GoesOutFromToilet.ogg");
        const Flight flight = jumpAndWatch();
        ASSERT_TRUE(room().inToilet) << "x " << ratAt().x << " y " << ratAt().y;
        EXPECT_LT(flight.framesToBowl, 3.6 * 60) << "from the press to the bowl";
        EXPECT_LE(flight.floatFrames, c.maxFloatFrames);
        EXPECT_LE(flight.directionFlips, 1) << "out, then back over the bowl";
        EXPECT_EQ(flight.climbsAfterFalling, 0) << "no hop on the way down";
        EXPECT_GE(flight.framesFromBowlToExit, 0);
        EXPECT_LE(flight.framesFromBowlToExit, 3);
        EXPECT_TRUE(game.runUntilScene("Level1", 2.5));
        EXPECT_EQ(game.effectsPlayed("GoesOutFromToilet.ogg"), flushes + 1);
    }
}

}  // namespace
