// The cat, the tomato and level 4's milk carton, played through the real kitchens.
#include "KitchenPlay.h"
#include "app/MapHome.h"
#include "rooms/KitchenCat.h"

namespace {

using engine::keys::Up;

// The part is dereferenced unchecked, so the room must be one that has a cat, as kitchens 4, 5 and
// 6 do. Once the scene has changed, the tests read only globals and no longer use this reference.
KitchenCat& catOf(KitchenRoom& room) {
    return *room.part<KitchenCat>();
}

class KitchenHazardTomato : public KitchenPlay, public ::testing::WithParamInterface<int> {};

TEST_P(KitchenHazardTomato, TheTomatoTouchedUpstairsFallsWakesTheCatAndTheCatchCostsALife) {
    // Read before the kitchen starts, so the final check is for exactly one life less, whatever
    // number the fixture set.
    const int lives = StaticInfo::livesLeft;
    start(GetParam());
    rideUp();
    KitchenCat& cat = catOf(room());
    // The slide leaves the rat on this same y, so only x changes here; holding Up from x 26 then
    // carries it into the tomato.
    walkThrough({{26, -3.4593f}});
    ASSERT_TRUE(holdUntil(
        Up, [&] { return cat.tomatoStarted; }, 3));
    EXPECT_EQ(game.effectsPlayed("catmeow.ogg"), 1);
    EXPECT_TRUE(cat.armTomato->isPlaying()) << "\"TomatoFall\" plays where the tomato was";
    EXPECT_NEAR(cat.armTomato->position().x, 20.0f, 1e-3);
    EXPECT_TRUE(cat.armCatSleep->isVisible()) << "the cat sleeps until the tomato lands";

    // The catch comes only after the fall, hence the separate wait. Movement 0 is the catch after
    // the tomato; the catch after unsafe cheese plays movement 1.
    ASSERT_TRUE(runUntil([&] { return cat.catKillStarted; }, 4));
    EXPECT_EQ(cat.catKillMovement, 0);
    EXPECT_EQ(cat.armCatKill->currentMovementIndex(), 0);
    EXPECT_TRUE(cat.armCatKill->isVisible());
    EXPECT_FALSE(cat.armCatSleep->isVisible());
    ASSERT_TRUE(game.runUntilScene("Level1", 6));
    EXPECT_EQ(StaticInfo::livesLeft, lives - 1);
}

INSTANTIATE_TEST_SUITE_P(Kitchens, KitchenHazardTomato, ::testing::Values(4, 5, 6));

TEST_P(KitchenHazardTomato, FromTheFloorTheTomatoIsOutOfReach) {
    start(GetParam());
    KitchenCat& cat = catOf(room());
    ASSERT_TRUE(room().onLowerLevel);
    // Right under it, as if the rat could stand there on the floor's level.
    const engine::Vec2 drawn = cat.armTomato->position();
    // The contact spot lies 6 right of and 4 below the drawn tomato: drawn at x 20, it is reached
    // from x 26, as in the walk upstairs. With the position right, only the rat's level can keep
    // the tomato from reacting.
    rat().teleport({drawn.x + 6, drawn.y - 4});
    // A few frames let the physics report a contact, so that the checks below do not pass merely
    // because nothing has run yet.
    game.runFrames(5);
    EXPECT_FALSE(cat.tomatoHit);
    EXPECT_FALSE(cat.tomatoStarted);
    EXPECT_EQ(game.effectsPlayed("catmeow.ogg"), 0);
}

class KitchenHazardUnsafeCheese : public KitchenPlay, public ::testing::WithParamInterface<int> {};

TEST_P(KitchenHazardUnsafeCheese, CheeseEatenTooSoonGivesNoBonusAndDrawsTheRatToTheCat) {
    const int lives = StaticInfo::livesLeft;
    start(GetParam());
    rideUp();
    walkToPlate();
    ASSERT_TRUE(room().cheeseEaten);
    // Eating and being rewarded are separate: the cheese counts as eaten and its sound plays, yet
    // the score and the level's flag stay untouched.
    EXPECT_EQ(StaticInfo::Score, 0) << "no bonus while the cat may wake";
    EXPECT_FALSE(*room().level().levelFlag);
    EXPECT_EQ(game.effectsPlayed("EatCheese.ogg"), 1);
    KitchenCat& cat = catOf(room());
    // The two waits follow the order of events: the rat is first drawn towards the cat, and the
    // catch starts only afterwards.
    ASSERT_TRUE(runUntil([&] { return cat.dragToCat; }, 3));
    ASSERT_TRUE(runUntil([&] { return cat.catKillStarted; }, 4));
    EXPECT_NEAR(ratAt().x, KitchenCat::kDragX, 0.1f) << "drawn down to the cat";
    EXPECT_EQ(cat.armCatKill->currentMovementIndex(), 1);
    ASSERT_TRUE(game.runUntilScene("Level1", 6));
    EXPECT_EQ(StaticInfo::livesLeft, lives - 1);
}

INSTANTIATE_TEST_SUITE_P(Kitchens, KitchenHazardUnsafeCheese, ::testing::Values(4, 5, 6));

// The order is the point of this test: the milk goes over before the cheese is touched, so the
// cheese that brought the cat in the test above now gives the bonus.
TEST_F(KitchenPlay, InLevelFourTheMilkKnockedOverFirstMakesTheCheeseSafe) {
    start(4);
    rideUp();
    KitchenCat& cat = catOf(room());
    walkThrough({{44, -3.4593f}});
    ASSERT_TRUE(holdUntil(
        Up, [&] { return cat.milkStarted; }, 3));
    EXPECT_TRUE(cat.milkSpilled);
    EXPECT_TRUE(cat.armMilk->isVisible());
    // While the spill plays, both the sleeping cat and the standing carton are hidden, and the
    // animation stands in for them. Both are expected back when it ends.
    EXPECT_FALSE(cat.armCatSleep->isVisible());
    EXPECT_FALSE(room().imageInfoNamed("image3")->sprite->isVisible());
    // Once down, the carton stays down to the end of the spill, and its picture is shown lying.
    const engine::Picture* fallen = cat.armMilk->bonePicture("carton");
    ASSERT_NE(fallen, nullptr);
    // The carton has fallen by frame 20, so its rotation there serves as the reference for the
    // rest of the spill.
    ASSERT_TRUE(runUntil([&] { return cat.armMilk->currentFrame() >= 20; }, 2));
    const float down = fallen->rotation();
    // This is the room's own picture of the carton, not the animation's bone held in fallen; it
    // takes over once the animation is hidden.
    engine::Picture* carton = room().imageInfoNamed("image3")->sprite;
    ASSERT_TRUE(runUntil(
        [&] {
            // The condition doubles as a check on each frame: it ends the wait when the animation
            // disappears, and until then compares the rotation with the reference and asks for
            // another frame.
            if (!cat.armMilk->isVisible()) return true;
            EXPECT_NEAR(fallen->rotation(), down, 10) << "frame " << cat.armMilk->currentFrame();
            return false;
        },
        5));
    EXPECT_TRUE(cat.armCatSleep->isVisible()) << "the cat laps the milk and sleeps on";
    EXPECT_TRUE(carton->isVisible());
    EXPECT_NEAR(carton->rotation(), 99, 0.1f) << "the carton lies where it fell, at once";
    // Two more frames make sure that nothing turns the carton back after the handover.
    game.runFrames(2);
    EXPECT_NEAR(carton->rotation(), 99, 0.1f);

    // Back along the worktop to the x below the plate; holding Up from there reaches the cheese.
    walkThrough({{44, -3.0f}, {34.6584f, -3.0f}});
    ASSERT_TRUE(holdUntil(
        Up, [this] { return room().cheeseReached; }, 3));
    // Ten points for each unit of time used, plus 100: with 40 left of 70 the score would be 30 *
    // 10 + 100 = 400.
    EXPECT_EQ(StaticInfo::Score, (kTotal - StaticInfo::GlobalTimer) * 10 + 100);
    EXPECT_TRUE(MapHome::Level4Unlocked);
    ASSERT_TRUE(runUntil([this] { return !room().armCheese->isVisible(); }, 3));
    // Extra frames after the eating animation give the drag towards the cat time to begin, if it
    // were going to.
    game.runFrames(5);
    EXPECT_FALSE(cat.dragToCat);
    EXPECT_FALSE(cat.catKillStarted);
}

// In the busiest kitchen a rat tripping over the worktop's edge finishes its fall before the cat
// pounces; elsewhere the cat does not wait.
class KitchenHazardCatchAndTrip : public KitchenPlay, public ::testing::WithParamInterface<int> {};

TEST_P(KitchenHazardCatchAndTrip, OnlyKitchenSixHoldsTheCatchWhileTheTripShows) {
    const int level = GetParam();
    start(level);
    rideUp();
    KitchenCat& cat = catOf(room());
    // The trip's picture is shown by hand instead of walking off the edge, since the catch waits
    // on that picture's visibility. The trigger is also set directly, so no tomato or cheese is
    // needed.
    room().armTrip->setVisible(true);
    cat.catKillTrigger = true;
    game.runFrames(3);
    // Kitchens 4 and 5 must have started the catch by now; kitchen 6 must still be holding it
    // back.
    EXPECT_EQ(cat.catKillStarted, level != 6);
    // The trigger is not set again: kitchen 6 has to remember the pending catch and start it as
    // soon as the picture is gone.
    room().armTrip->setVisible(false);
    game.runFrames(2);
    EXPECT_TRUE(cat.catKillStarted) << "the catch follows once the trip is over";
}

INSTANTIATE_TEST_SUITE_P(Kitchens, KitchenHazardCatchAndTrip, ::testing::Values(4, 5, 6));

}  // namespace
