/*
 * Follows the rat through whole visits to the bathrooms of levels 1 and 2: in by pipe or door,
 * across the floor, and out by door or pot. StaticInfo::fromWhere links the scenes: the value 2
 * before start places the rat at the door, and on leaving it holds the code for the next scene.
 * Inside the room the tests wait on ratPhase, doorExitStarted and inToilet rather than on fixed
 * times. The last test checks how the level's countdown starts, resumes and stays off.
 */
#include "BathroomPlay.h"

#include "app/MapHome.h"
#include "app/StaticInfo.h"
#include "engine/Random.h"

namespace {

using engine::keys::Left;
using engine::keys::Right;

TEST_F(BathroomPlay, FromTheHubTheRatPopsOutLandsWalksAndLeavesByTheDoor) {
    start(1);
    EXPECT_EQ(rat().ratPhase, 0);
    EXPECT_TRUE(StaticInfo::isVisibleIam) << "the jump button is offered at the pipe";
    // From here on the name start means this position and hides the fixture's start method for the
    // rest of the test.
    b2Vec2 start = ratAt();
    game.runFrames(30);
    EXPECT_NEAR(ratAt().x, start.x, 1e-4) << "held at the pipe mouth until the jump";

    popOut();
    EXPECT_TRUE(rat().jumpReady);
    EXPECT_TRUE(StaticInfo::isVisibleIam);
    EXPECT_NEAR(ratAt().y, -18.8673, 0.05) << "standing on the floor";
    EXPECT_TRUE(rat().arms.armRight->isVisible());

    float x = ratAt().x;
    hold(Left, 10);
    EXPECT_LT(ratAt().x, x);
    EXPECT_TRUE(rat().arms.armLeft->isVisible());
    // Taken again after the walk left, so that the walk right is measured from its own starting
    // point.
    x = ratAt().x;
    hold(Right, 10);
    EXPECT_GT(ratAt().x, x);

    game.keyDown(Right);
    // The exit is flagged before the scene changes, which lets the test check the code and the
    // button while the room still runs.
    ASSERT_TRUE(runUntil([this] { return room().doorExitStarted; }, 15));
    EXPECT_EQ(StaticInfo::fromWhere, 0);
    EXPECT_FALSE(StaticInfo::isVisibleIam) << "walking past \"Jump\" hid the button";
    // Together with the next wait this brackets the fade: the room must still be there after 50
    // frames, and the lobby must follow soon after.
    game.runFrames(50);
    EXPECT_EQ(game.runningSceneName(), "BathR1") << "the fade is still going out";
    EXPECT_TRUE(game.runUntilScene("LobbyScene", 1.5));
}

TEST_F(BathroomPlay, ThePotJumpFlushesTheRatBackToTheHubWithTheLevelCode) {
    start(1);
    popOut();
    hold(Left, 20);
    pressJump();
    // These hold three frames after the tap began, as pressJump runs two frames with the finger
    // down and one after lifting it.
    EXPECT_TRUE(rat().potJump);
    EXPECT_TRUE(rat().sensorRemoved);
    EXPECT_FALSE(StaticInfo::isVisibleIam);
    ASSERT_TRUE(runUntil([this] { return room().inToilet; }, 10))
        << "x " << ratAt().x << " y " << ratAt().y;
    ASSERT_TRUE(game.runUntilScene("Level1", 10));
    EXPECT_EQ(game.effectsPlayed("GoesOutFromToilet.ogg"), 1);
    EXPECT_EQ(StaticInfo::fromWhere, 1);
}

TEST_F(BathroomPlay, BackFromTheLobbyTheRatStandsAtTheDoorAndJumpsIntoThePot) {
    StaticInfo::fromWhere = 2;  // with the level's countdown under way
    StaticInfo::GlobalTotalTime = 120;
    StaticInfo::GlobalTimer = 90;
    start(2);
    // The place at the door, on the same floor height that popOut reaches from the pipe.
    EXPECT_NEAR(ratAt().x, 27.4651, 0.05);
    EXPECT_NEAR(ratAt().y, -18.8673, 0.05);
    EXPECT_TRUE(rat().arms.armLeft->isVisible()) << "facing left";
    EXPECT_FALSE(rat().arms.armJump->isVisible());

    game.keyDown(Left);
    ASSERT_TRUE(runUntil([this] { return rat().ratPhase == 3; }, 10));
    game.keyUp(Left);
    game.runFrames(2);
    EXPECT_TRUE(StaticInfo::isVisibleIam);
    pressJump();
    // A sensor fixture reports contacts without blocking, so the rat can pass through the pot's
    // rim instead of bouncing off it.
    EXPECT_TRUE(rat().potFixture->IsSensor()) << "the rat rises through the rim";
    ASSERT_TRUE(game.runUntilScene("Level1", 10)) << "x " << ratAt().x << " y " << ratAt().y;
    // Level 2's own code has replaced the 2 that was set on entry.
    EXPECT_EQ(StaticInfo::fromWhere, 7);
    EXPECT_EQ(game.effectsPlayed("GoesOutFromToilet.ogg"), 1);
}

TEST_F(BathroomPlay, TheCountdownStartsFreshContinuesFromTheLobbyAndStopsOnceCompleted) {
    start(1);
    EXPECT_EQ(StaticInfo::GlobalTotalTime, 70);
    // The extra 0.05 seconds makes sure the third tick has happened: 70 - 3 = 67.
    game.runSeconds(3.05);
    EXPECT_EQ(StaticInfo::GlobalTimer, 67);

    // Back from the lobby with 40 seconds left: the same countdown goes on.
    StaticInfo::fromWhere = 2;
    // The total must remain 70 and not shrink to 40, as it would in the story levels that take
    // over the time left. Two ticks then give 40 - 2 = 38.
    StaticInfo::GlobalTimer = 40;
    start(1);
    EXPECT_EQ(StaticInfo::GlobalTotalTime, 70);
    game.runSeconds(2.05);
    EXPECT_EQ(StaticInfo::GlobalTimer, 38);

    StaticInfo::resetAll();
    // Marks level 1 as completed, which keeps the total at 0 even after two seconds of play.
    MapHome::Level1Unlocked = true;
    start(1);
    game.runSeconds(2);
    EXPECT_EQ(StaticInfo::GlobalTotalTime, 0);
}

}  // namespace
