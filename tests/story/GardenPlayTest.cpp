/*
 * Plays the garden with key presses and taps through the GardenPlay fixture, and checks both what
 * is shown and what is left in StaticInfo. A visit goes through start() and then jumpIn(), because
 * walking has no effect until the rat has landed. After that it can walk to a rose, grab it and
 * sink out through the exit, which leads to the hub.
 */
#include "GardenPlay.h"

#include "engine/Picture.h"

namespace {

using engine::keys::Down;
using engine::keys::Left;
using engine::keys::Right;

TEST_F(GardenPlay, OnlyTheEntryJumpWorksUntilTheRatHasJumpedInOverTheEdge) {
    start();
    const b2Vec2 begin = ratAt();
    EXPECT_EQ(room().gardenUpper->localDepth(), 20) << "the edge hides the waiting rat";
    // The condition is always false, so the key stays down until the time limit and the rat gets
    // every chance to move.
    walk.holdUntil(
        Right, [](b2Vec2) { return false; }, 0.5);
    walk.holdUntil(
        Down, [](b2Vec2) { return false; }, 0.5);
    EXPECT_NEAR(ratAt().x, begin.x, 1e-4);
    EXPECT_NEAR(ratAt().y, begin.y, 1e-4);

    jumpIn();
    EXPECT_NEAR(ratAt().x, kLanding.x, 0.3) << "8.7 to the right of the start";
    EXPECT_NEAR(ratAt().y, kLanding.y, 0.1);
    EXPECT_EQ(room().gardenUpper->localDepth(), 0) << "the rat is now in front of the edge";
    EXPECT_TRUE(room().rat.arms.armRight->isVisible());
    EXPECT_FALSE(room().rat.arms.armJump->isVisible());
    const float x = ratAt().x;
    walk.holdUntil(
        Right, [](b2Vec2) { return false; }, 0.5);
    // Half a second at 6 a second covers about 3, so asking for more than 2 leaves some slack.
    EXPECT_GT(ratAt().x, x + 2) << "walking at 6 a second once in";
}

TEST_F(GardenPlay, TheExitStaysClosedUntilARoseIsPickedThenTheRatSlidesOutToTheHub) {
    start();
    jumpIn();
    ASSERT_TRUE(walk.walkTo(kAboveExit));
    ASSERT_TRUE(walk.holdUntil(
        Down, [](b2Vec2 p) { return p.y < -17.5f; }, 3));
    game.runFrames(30);
    EXPECT_FALSE(room().sliding) << "no rose, no way out";
    EXPECT_EQ(game.runningSceneName(), "GardenScene");
    EXPECT_FALSE(grabShown()) << "no rose here";

    pick(2);
    EXPECT_EQ(StaticInfo::whichRose, 2);
    EXPECT_TRUE(StaticInfo::RoseDeRezo);
    // Roses are numbered from 1 and their pictures from 0, so rose 2 is rosePictures[1].
    EXPECT_FALSE(room().rosePictures[1]->isVisible()) << "the rose left its bed";
    ASSERT_NE(host()->pickedRose, nullptr) << "shown at the top";
    game.runFrames(2);
    EXPECT_FALSE(grabShown()) << "one rose a visit";

    ASSERT_TRUE(walk.walkTo(kAboveExit));
    game.keyDown(Down);
    ASSERT_TRUE(walk.holdUntil(
        Down, [this](b2Vec2) { return room().sliding; }, 3));
    EXPECT_EQ(room().gardenUpper->localDepth(), 20) << "sinking behind the edge";
    ASSERT_TRUE(game.runUntilScene("Level1", 8)) << "y " << ratAt().y;
    // Route 12 is the one that sets the rat down beside the garden opening in the hub.
    EXPECT_EQ(StaticInfo::fromWhere, 12);
    EXPECT_EQ(StaticInfo::whichShowing, 2);
    EXPECT_TRUE(StaticInfo::RoseDeRezo);
}

TEST_F(GardenPlay, EachRoseIsReachableGlowsOffersTheButtonOnlyBesideItAndIsPickedByItsNumber) {
    for (int rose = 1; rose <= 4; ++rose) {
        SCOPED_TRACE(rose);
        // StaticInfo outlives the scene, so the rose picked in the previous round has to be
        // cleared before the next visit.
        StaticInfo::resetAll();
        start();
        jumpIn();
        b2Vec2 near = kRoses[rose - 1];
        near.y -= 3.5f;  // just below the bed
        ASSERT_TRUE(walk.walkTo(near));
        EXPECT_FALSE(grabShown());
        ASSERT_TRUE(walk.walkTo(kRoses[rose - 1]));
        EXPECT_TRUE(grabShown());
        EXPECT_TRUE(room().roseGlows[rose - 1]->isVisible());
        // Stepping back to the same spot tests the end of the contact, where the first approach
        // tested its beginning.
        ASSERT_TRUE(walk.walkTo(near));
        EXPECT_FALSE(grabShown()) << "walking away withdraws the offer";
        EXPECT_FALSE(room().roseGlows[rose - 1]->isVisible());
        ASSERT_TRUE(walk.walkTo(kRoses[rose - 1]));
        grab();
        EXPECT_EQ(StaticInfo::whichRose, rose);
        EXPECT_TRUE(room().rosePicked);
    }
}

TEST_F(GardenPlay, TheHostDriftsItsSkyAndKeepsTheStoryCountdownRunning) {
    start();
    EXPECT_EQ(host()->joystick->layoutKind, 3);
    const float x = host()->driftPictures[0]->position().x;
    game.runFrames(60);
    // One second of drift moves the picture 30 to the left.
    EXPECT_NEAR(host()->driftPictures[0]->position().x, x - 30, 0.01);
    // Four seconds have now passed. Drift alone would have left the picture 120 to the left of x,
    // so the position past 700 comes from moving it back in on the right.
    game.runFrames(180);
    EXPECT_GT(host()->driftPictures[0]->position().x, 700) << "back in behind its partner";
    EXPECT_LT(StaticInfo::GlobalTimer, 200) << "the countdown runs on";
    EXPECT_EQ(game.runningSceneName(), "GardenScene");
}

}  // namespace
