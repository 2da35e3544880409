/*
 * Drives the rat through the hub with the arrow keys and checks when the shown screen changes.
 * Each test starts from `build`, which resets the engine and enters by a route; the crossing tests
 * then set the rat down beside a boundary sensor, hold a key and run frames until the world
 * reports the expected screen. The small tables at the top turn the numbers in the hub's
 * transition rows into routes, sensor places, directions, keys and views, so they have to keep the
 * same numbering as those rows.
 */
#include "HubPlay.h"

#include "app/MapHome.h"
#include "engine/Armature.h"
#include "story/HubTables.h"

namespace {

// The screen each arrival route shows, to start a transition from.
int routeShowing(int screen) {
    // Indexed by screen, with slot 0 as filler. The routes don't rise with the screens: 5 gives 11
    // and 6 gives 10.
    const int routes[] = {0, 0, 7, 8, 9, 11, 10, 14};
    return routes[screen];
}

// Boundary sensors 1 .. 6 across their pipes.
const b2Vec2 kSensors[] = {{},
                           {-43.333f, -14.85f},
                           {-126.667f, -28.2f},
                           {-90.0f, 69.26f},
                           {-141.667f, 80.9f},
                           {-90.0f, 19.2f},
                           {-58.333f, 80.9f}};

// The order left, right, up, down has to match `keyFor`, or the rat is set down on one side of the
// sensor and driven away from it.
b2Vec2 along(int direction) {
    const b2Vec2 steps[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    return steps[direction];
}

int keyFor(int direction) {
    const int keys[] = {engine::keys::Left, engine::keys::Right, engine::keys::Up,
                        engine::keys::Down};
    return keys[direction];
}

// The layer's place for each screen (5:3, full-screen pictures).
engine::Vec2 viewOf(int screen) {
    const engine::Vec2 views[] = {{},           {416, 296},        {1216, 296},
                                  {2016, 296},  {1216, -184.755f}, {560, -665},
                                  {1360, -665}, {2160, -665}};
    return views[screen];
}

TEST_F(HubPlay, EveryScreenTransitionWorksInBothDirections) {
    for (const HubTransition& row : hubTransitions()) {
        SCOPED_TRACE("sensor " + std::to_string(row.sensor) + " to screen " +
                     std::to_string(row.shows));
        // A new hub for each row, so that no switch state carries over from the row before.
        build(routeShowing(row.hides));
        ASSERT_EQ(world().shownScreen(), row.hides);
        const b2Vec2 dir = along(row.direction);
        // Starts 1.5 units before the sensor: for sensor 1 heading left, x is -43.333 + 1.5 =
        // -41.833.
        putRat(kSensors[row.sensor] - 1.5f * dir);
        game.keyDown(keyFor(row.direction));
        ASSERT_TRUE(runUntil([this, &row] { return world().shownScreen() == row.shows; }, 2));
        game.keyUp(keyFor(row.direction));
        EXPECT_EQ(MapHome::mapPage, row.mapPage);
        EXPECT_NEAR(view().x, viewOf(row.shows).x, 1.0);
        EXPECT_NEAR(view().y, viewOf(row.shows).y, 1.0);
        for (auto* info : world().screenImages[row.hides]) EXPECT_FALSE(info->sprite->isVisible());
        EXPECT_EQ(decodedScreens(), withinReach(row.shows))
            << "the screens a switch can show next are ready, the others let go";
        // The burst has flung the rat clear of the sensor, into the screen now shown.
        game.runFrames(2);
        // Projected on the direction of travel, so past the sensor is positive whichever way the
        // rat went: heading left over sensor 1, x = -44.8 gives -1.467 * -1 = 1.467.
        const float past = b2Dot(ratAt() - kSensors[row.sensor], dir);
        EXPECT_GT(past, 1.2f);
    }
}

TEST_F(HubPlay, HoldingLeftAcrossTheBoundarySwitchesOnceAndReversingDoesNotSwitchBack) {
    build();
    putRat({-40.0f, -14.85f});
    game.keyDown(engine::keys::Left);
    game.runSeconds(1.5);
    game.keyUp(engine::keys::Left);
    EXPECT_EQ(world().shownScreen(), 2);
    EXPECT_NEAR(view().x, 1216, 1.0);
    EXPECT_TRUE(world().screenSwitched);

    // Straight back, short of the sensor: the view stays on screen 2.
    putRat({-45.0f, -14.85f});
    game.keyDown(engine::keys::Right);
    game.runFrames(5);
    game.keyUp(engine::keys::Right);
    // One more frame lets the release take effect before the view is judged.
    game.runFrames(1);
    EXPECT_EQ(world().shownScreen(), 2);
    EXPECT_EQ(MapHome::mapPage, 2);
    // Touching it again re-arms the switch.
    game.keyDown(engine::keys::Right);
    ASSERT_TRUE(runUntil([this] { return world().shownScreen() == 1; }, 2));
    EXPECT_NEAR(view().x, 416, 1.0);
}

TEST_F(HubPlay, WithNoDirectionHeldTheRatStopsAtOnceAndItsWalkerFreezes) {
    build();
    game.keyDown(engine::keys::Left);
    game.runFrames(10);
    EXPECT_TRUE(world().armLeft->isVisible());
    game.keyUp(engine::keys::Left);
    game.runFrames(2);
    // The place is read two frames after the release and then compared exactly, so a rat still
    // drifting would fail.
    const b2Vec2 at = ratAt();
    game.runFrames(10);
    EXPECT_EQ(ratAt().x, at.x);
    EXPECT_TRUE(world().armLeft->isPaused());
    EXPECT_TRUE(world().armLeft->isVisible());
}

TEST_F(HubPlay, TheRatClimbsTheRiserToScreenFourAndTurnsIntoLevelFour) {
    MapHome::Level3Unlocked = true;
    build(7);  // screen 2, at the foot of the riser
    putRat({-90.0f, -14.85f});
    game.keyDown(engine::keys::Up);
    ASSERT_TRUE(runUntil([this] { return world().shownScreen() == 4; }, 10)) << ratAt().y;
    EXPECT_TRUE(world().armUp->isVisible());
    // The rat has to climb past y = 42.3 before it turns. Up is released first, so that one
    // direction is held at a time.
    ASSERT_TRUE(runUntil([this] { return ratAt().y > 42.3f; }, 10));
    game.keyUp(engine::keys::Up);
    game.keyDown(engine::keys::Left);
    ASSERT_TRUE(runUntil([this] { return world().entering; }, 6)) << ratAt().x << " " << ratAt().y;
    EXPECT_EQ(StaticInfo::whichLevelToLoad, 4);
}

}  // namespace
