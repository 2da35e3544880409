/*
 * Plays the table room with held keys and taps, checking the room's flags, the host's buttons and
 * the values left in StaticInfo. Each test calls start() first, which resets the engine and sets
 * whichShowing to 5; taking a cheese moves it to 7 for the right one or 6 for a wrong one. Only
 * with a cheese taken does the floor spot lead out to KitchenScene8.
 */
#include "KitchenTablePlay.h"

#include "engine/Picture.h"

namespace {

using engine::keys::Left;
using engine::keys::Right;

TEST_F(KitchenTablePlay, TheRatClimbsToTheNicheTakesTheFifthCheeseAndGoesBackToKitchen8) {
    start();
    upToTheNiche();
    // Array indexes run one below the cheese numbers: this waits for pick[4], and the tap then
    // records whichCheese 5.
    toTheFifthCheese();
    EXPECT_TRUE(grabShown());
    EXPECT_TRUE(room().cheeseGlow->isVisible());
    EXPECT_NEAR(room().cheeseGlow->position().x, 8.0f, 1e-3) << "at the fifth cheese";
    walk.tapMenu(*host()->pickMenu);
    EXPECT_EQ(StaticInfo::whichCheese, 5);
    EXPECT_EQ(StaticInfo::whichShowing, 7) << "the right cheese";
    EXPECT_TRUE(StaticInfo::CheeseDeRezo);
    EXPECT_FALSE(room().cheesePictures[4]->isVisible()) << "off the shelf";
    ASSERT_NE(host()->takenCheese, nullptr) << "shown at the top";
    game.runFrames(2);
    EXPECT_FALSE(grabShown());

    downToTheFloor();
    ASSERT_TRUE(walk.holdUntil(
        Left, [this](b2Vec2) { return room().returning; }, 12));
    EXPECT_EQ(StaticInfo::fromWhere, 5);
    EXPECT_TRUE(game.runUntilScene("KitchenScene8", 3));
}

TEST_F(KitchenTablePlay, AWrongCheeseIsTakenAsWrongAndTheButtonShowsOnlyBesideACheeseFacingIt) {
    start();
    EXPECT_FALSE(grabShown());
    ASSERT_TRUE(walkToX(kPlaceOne));
    getOn();
    climb(engine::keys::Up);
    EXPECT_FALSE(grabShown()) << "nothing beside the rat yet";
    // Walking left the rat first comes to the second cheese's right side, facing it ...
    ASSERT_TRUE(walk.holdUntil(Left, [this](b2Vec2) { return room().pick[1]; }));
    EXPECT_TRUE(grabShown());
    // ... and walking on past its left side turns away from it.
    ASSERT_TRUE(walk.holdUntil(Left, [this](b2Vec2) { return !room().pick[1]; }));
    EXPECT_FALSE(grabShown());
    // From clear of it on its left, back to the right: the rat faces it again.
    ASSERT_TRUE(walkToX(5.0f));
    EXPECT_FALSE(grabShown());
    ASSERT_TRUE(walk.holdUntil(Right, [this](b2Vec2) { return room().pick[1]; }));
    EXPECT_TRUE(grabShown());
    walk.tapMenu(*host()->pickMenu);
    EXPECT_EQ(StaticInfo::whichCheese, 2);
    EXPECT_EQ(StaticInfo::whichShowing, 6) << "a wrong cheese";
    EXPECT_TRUE(StaticInfo::CheeseDeRezo);
}

TEST_F(KitchenTablePlay, TheFloorSpotLeadsBackOnlyWithACheeseAndArrowsShowWhileClimbing) {
    start();
    // The walk left that ends the first test, but with nothing taken; the ten frames after it give
    // a scene change time to show.
    ASSERT_TRUE(walk.holdUntil(
        Left, [](b2Vec2 p) { return p.x < -40.0f; }, 5));
    game.runFrames(10);
    EXPECT_FALSE(room().returning) << "no cheese carried";
    EXPECT_EQ(game.runningSceneName(), "KitchenScene8Table");

    ASSERT_TRUE(walkToX(kPlaceOne));
    // showUpDown is static, so checking it before getting on proves that the later true comes from
    // this climb.
    EXPECT_FALSE(Kitchen8Table::showUpDown);
    getOn();
    game.runFrames(1);
    EXPECT_TRUE(Kitchen8Table::showUpDown);
    EXPECT_TRUE(host()->joystick->upArrow->isVisible());
    EXPECT_FALSE(actionShown()) << "the arrows take the button's place";
    const float x = ratAt().x;
    // The condition never holds, so Left stays down for the whole limit and the result is ignored;
    // only the unchanged x counts.
    walk.holdUntil(
        Left, [](b2Vec2) { return false; }, 0.3);
    EXPECT_NEAR(ratAt().x, x, 1e-3) << "no walking while climbing";
}

}  // namespace
