/*
 * Plays level 3's bathroom with the girl present or absent, as chosen by the seed set before the
 * room starts. If she is there, the rat's walk to the right sets off a chain: scream, walk to the
 * rat, broom swings, the kill, and then the lost life with its change of scene. The tests wait on
 * the room's flags and killLoops in that order and check sounds, pictures and lives between them.
 * If she is absent or the rat comes from the lobby, nothing of this may block the way.
 */
#include "BathroomPlay.h"

#include <algorithm>

#include "app/StaticInfo.h"
#include "engine/Picture.h"
#include "engine/Random.h"

namespace {

using engine::keys::Right;

struct GirlBathroom : BathroomPlay {
    // Seeds first, because the room draws the girl during start, and then confirms through
    // girlPresent that the draw came out as wanted.
    void startWithGirl(bool present) {
        seedForGirl(present);
        start(3);
        if (room().girlIdle == nullptr) GTEST_SKIP() << "the girl's animations are not built";
        ASSERT_EQ(room().girlPresent, present);
    }
};

TEST_F(GirlBathroom, WithoutTheGirlTheDoorIsFree) {
    startWithGirl(false);
    // Her animations are built even when she is absent, so she has to be hidden rather than
    // missing.
    EXPECT_FALSE(room().girlIdle->isVisible());
    popOut();
    game.keyDown(Right);
    EXPECT_TRUE(game.runUntilScene("LobbyScene3", 15));
    EXPECT_EQ(game.effectsPlayed("girlScream.ogg"), 0);
}

TEST_F(GirlBathroom, SheScreamsCatchesTheRatAndALifeIsLost) {
    startWithGirl(true);
    popOut();
    // The key stays down for the rest of the test, so the rat keeps trying to walk while she comes
    // for it.
    game.keyDown(Right);
    game.runFrames(2);
    EXPECT_TRUE(room().girlScreamed);
    EXPECT_EQ(game.effectsPlayed("girlScream.ogg"), 1);
    EXPECT_TRUE(room().girlScream->isVisible());

    ASSERT_TRUE(runUntil([this] { return room().girlAttackStarted; }, 10));
    EXPECT_TRUE(room().girlKill->isVisible());
    // She walks to the rat, lifting each slipper in turn; her steps are no swings of the broom.
    for (const char* slipper : {"slipperL", "slipperR"}) {
        // Starting values far outside the screen, so that the first frame replaces both.
        float low = 1e9f, high = -1e9f;
        for (int frame = 0; frame < 30; ++frame) {
            game.runFrames(1);
            const engine::Picture* picture = room().girlKill->bonePicture(slipper);
            ASSERT_NE(picture, nullptr);
            const float y = picture->convertToWorldSpace({0, 0}).y;
            low = std::min(low, y), high = std::max(high, y);
        }
        EXPECT_GT(high - low, 3) << slipper << " leaves the floor, in screen points";
    }
    // Sixty frames of walking have passed, thirty for each slipper, and none may count as a swing.
    EXPECT_EQ(room().killLoops, 0);
    game.runSeconds(0.1);
    b2Vec2 ladyPos = room().ladyPosBody->GetPosition();
    EXPECT_NEAR(room().girlKill->position().x, ladyPos.x, 1e-3) << "she walked to \"ladyPos\"";

    ASSERT_TRUE(runUntil([this] { return room().killLoops >= 1; }, 5));
    EXPECT_TRUE(room().deadRatSprite->isVisible());
    EXPECT_FALSE(rat().arms.armRight->isVisible());
    // The first swing shows the dead rat but costs nothing yet; the life goes from 2 to 1 once
    // ratKilled is set and a frame has run.
    EXPECT_EQ(StaticInfo::livesLeft, 2);
    ASSERT_TRUE(runUntil([this] { return room().ratKilled; }, 5));
    game.runFrames(1);
    EXPECT_EQ(StaticInfo::livesLeft, 1);
    EXPECT_TRUE(StaticInfo::cheeseAten);
    EXPECT_EQ(game.effectsPlayed("lifeLost.ogg"), 1);
    EXPECT_TRUE(game.runUntilScene("Level1", 3));
    // The kill leaves level 3's code, the same one its toilet gives.
    EXPECT_EQ(StaticInfo::fromWhere, 8);
}

TEST_F(GirlBathroom, OnTheLastLifeTheRoomStaysAndTheGameEnds) {
    // Zero still allows one visit: the kill brings the count to -1, and that leads to GameOver
    // instead of Level1.
    StaticInfo::livesLeft = 0;
    startWithGirl(true);
    popOut();
    game.keyDown(Right);
    ASSERT_TRUE(runUntil([this] { return room().ratKilled; }, 20));
    game.runFrames(2);
    EXPECT_EQ(StaticInfo::livesLeft, -1);
    EXPECT_TRUE(game.runUntilScene("GameOver", 3));
}

TEST_F(GirlBathroom, BackFromTheLobbyTheGirlIsNeverThere) {
    StaticInfo::fromWhere = 2;
    StaticInfo::GlobalTotalTime = 130;
    StaticInfo::GlobalTimer = 90;
    // On a fresh visit this seed would bring her, so her absence below comes from the rat's return
    // from the lobby, not from a lucky draw.
    seedForGirl(true);
    start(3);
    EXPECT_EQ(room().girlVariant, 5);
    EXPECT_FALSE(room().girlPresent);
}

}  // namespace
