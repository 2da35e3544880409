/*
 * Steers the rat onto the hub's openings and checks which of them take it in. That depends on the
 * levels done, the story step in whichShowing, what the rat carries and, for some openings, the
 * route it came by. The tests therefore set these static values, build the hub and hold a key
 * until entering turns true or the time runs out. An opening that accepts the rat leaves its
 * number in whichLevelToLoad, with 9 for the garden, and the scene change follows.
 */
#include "HubPlay.h"

#include "app/MapHome.h"
#include "engine/Picture.h"
#include "rooms/BathroomHost.h"

namespace {

using engine::keys::Down;
using engine::keys::Left;
using engine::keys::Right;
using engine::keys::Up;

TEST_F(HubPlay, AFreshRunGlidesRightIntoLevelOneAndTheCutsceneLeadsToItsBathroom) {
    // Leftovers as from an earlier level, all different from the cleared values, so that the
    // resets on entering can be seen.
    StaticInfo::GlobalTimer = StaticInfo::GlobalTotalTime = 30;
    StaticInfo::cheeseAten = true;
    build();
    game.keyDown(Right);
    ASSERT_TRUE(runUntil([this] { return world().entering; }, 8)) << "rat at " << ratAt().x;
    EXPECT_EQ(StaticInfo::whichLevelToLoad, 1);
    EXPECT_EQ(StaticInfo::GlobalTimer, 0);
    EXPECT_EQ(StaticInfo::GlobalTotalTime, 0);
    EXPECT_FALSE(StaticInfo::cheeseAten);
    ASSERT_TRUE(game.runUntilScene("BathroomtoMain", 3));
    // A second of waiting, one pass of the animation, then the level's bathroom.
    game.runSeconds(1.5);
    // Still in the cutscene after 1.5 seconds, which rules out a jump straight through to the
    // bathroom.
    EXPECT_EQ(game.runningSceneName(), "BathroomtoMain");
    ASSERT_TRUE(game.runUntilScene("BathR1", 6));
    EXPECT_EQ(StaticInfo::GlobalTotalTime, 70) << "the level's own countdown starts";
}

TEST_F(HubPlay, LevelTwoRefusesTheRatUntilLevelOneIsDoneAndThenTakesIt) {
    build(7);  // just right of the level-2 opening
    game.keyDown(Left);
    game.runSeconds(2);
    EXPECT_FALSE(world().entering);
    // Route 7 starts the rat at x -115.329, so it has gone more than 4 to the left without being
    // taken in.
    EXPECT_LT(ratAt().x, -119.5f) << "the rat travels on to the pipe's end";
    EXPECT_EQ(game.runningSceneName(), "Level1");
    game.keyUp(Left);

    // The flag changes while the hub is running, so the opening has to read it when the rat
    // arrives. Backing off to the right first lets the rat come onto the opening afresh.
    MapHome::Level1Unlocked = true;
    hold(Right, 30);
    game.keyDown(Left);
    ASSERT_TRUE(runUntil([this] { return world().entering; }, 3));
    EXPECT_EQ(StaticInfo::whichLevelToLoad, 2);
    ASSERT_TRUE(game.runUntilScene("BathroomtoMain", 3));
    ASSERT_TRUE(game.runUntilScene("BathR2", 8));
}

TEST_F(HubPlay, TwoOpeningsInQuickSuccessionHandOverToTheFirstOnly) {
    // With level 1 done the level-2 opening would accept the rat by itself, so only the hand-over
    // already under way can keep it out.
    MapHome::Level1Unlocked = true;
    build();
    putRat({32.5f, -14.85f});
    game.keyDown(Right);
    ASSERT_TRUE(runUntil([this] { return world().entering; }, 2));
    putRat({-120.5f, -14.85f});  // onto the level-2 opening in the very next step
    game.runFrames(3);
    EXPECT_EQ(StaticInfo::whichLevelToLoad, 1);
    ASSERT_TRUE(game.runUntilScene("BathroomtoMain", 3));
    ASSERT_TRUE(game.runUntilScene("BathR1", 8));
}

// Each level's way back puts the rat beside its opening, facing away: turning round takes it in.
struct Opening {
    int level;
    int fromWhere;
    int key;
};
// Level 8 and the garden are left out because they follow the story state and have a test of their
// own below.
const Opening kOpenings[] = {{1, 1, Right},  {2, 7, Left},  {3, 8, Left}, {4, 9, Left},
                             {5, 11, Right}, {6, 10, Left}, {7, 14, Left}};

// Builds a new hub for each call, so only the static values carry over. Both conditions are needed
// at the end: whichLevelToLoad may still hold a number from an earlier visit, and it counts only
// when this rat has entered.
bool entersFrom(HubPlay& play, const Opening& opening) {
    StaticInfo::GlobalTimer = 100;  // a story step's countdown must not end the visit
    play.build(opening.fromWhere);
    play.game.keyDown(opening.key);
    const bool entered = play.runUntil([&play] { return play.world().entering; }, 1.5);
    play.game.keyUp(opening.key);
    return entered && StaticInfo::whichLevelToLoad == opening.level;
}

TEST_F(HubPlay, CarryingTheRoseOrTheCheeseClosesLevelsOneToSixButNotSeven) {
    // Every level counts as done, so a refusal can come only from what the rat carries.
    for (int level = 1; level <= 8; ++level) *MapHome::levelUnlocked(level) = true;
    for (const Opening& opening : kOpenings) {
        SCOPED_TRACE("level " + std::to_string(opening.level));
        const bool carriedThrough = opening.level == 7;
        StaticInfo::RoseDeRezo = true;
        EXPECT_EQ(entersFrom(*this, opening), carriedThrough) << "with the rose";
        StaticInfo::RoseDeRezo = false;
        StaticInfo::CheeseDeRezo = true;
        EXPECT_EQ(entersFrom(*this, opening), carriedThrough) << "with the cheese";
        StaticInfo::CheeseDeRezo = false;
        EXPECT_TRUE(entersFrom(*this, opening)) << "empty-handed";
    }
}

TEST_F(HubPlay, LevelsOpenOnlyAfterThePreviousOneAndOnlyOutsideTheStory) {
    for (const Opening& opening : kOpenings) {
        SCOPED_TRACE("level " + std::to_string(opening.level));
        if (opening.level > 1) {
            // Runs before the previous level is marked done. Levels marked in earlier rounds stay
            // so: when level 4 is tried, 1 and 2 are done and 3 is not.
            EXPECT_FALSE(entersFrom(*this, opening)) << "before";
            *MapHome::levelUnlocked(opening.level - 1) = true;
        }
        StaticInfo::whichShowing = 3;
        EXPECT_EQ(entersFrom(*this, opening), opening.level == 7) << "during a story step";
        StaticInfo::whichShowing = 7;
        EXPECT_TRUE(entersFrom(*this, opening)) << "after the story";
        // Back outside the story, so that the next opening's first refusal can come only from the
        // level before it.
        StaticInfo::whichShowing = 0;
    }
}

// Level 8 at the top of its riser and the garden at the end of its pipe, by story state.
TEST_F(HubPlay, LevelEightAndTheGardenOpenWithTheirLockIconsInEveryStoryState) {
    // Five routes, seven steps and three loads make 105 combinations, and each builds the hub
    // twice, once for each opening.
    for (int from : {0, 1, 12, 13, 14}) {
        for (int step : {0, 2, 3, 5, 6, 7, 10}) {
            for (int carried = 0; carried < 3; ++carried) {
                SCOPED_TRACE("fromWhere " + std::to_string(from) + " whichShowing " +
                             std::to_string(step) + " carrying " + std::to_string(carried));
                // 0 is empty-handed, 1 carries the rose and 2 the cheese.
                StaticInfo::RoseDeRezo = carried == 1;
                StaticInfo::CheeseDeRezo = carried == 2;
                StaticInfo::whichShowing = step;
                const bool story = from == 12 || from == 13 || from == 14;
                // From route 13 at step 5 level 8 opens with the rose but not with the cheese. The
                // garden opens at steps 2 and 6 whatever the route or load, but at step 10 only to
                // an empty-handed rat from routes 12 to 14.
                const bool level8 = carried != 2 && story && (step == 5 || step == 6);
                const bool garden = step == 2 || step == 6 || (carried == 0 && story && step == 10);

                StaticInfo::GlobalTimer = 100;
                build(from);
                game.runFrames(1);
                EXPECT_EQ(world().level8UnlockIcon->isVisible(), level8);
                EXPECT_EQ(world().level8LockIcon->isVisible(), !level8);
                EXPECT_EQ(world().gardenUnlockIcon->isVisible(), garden);
                EXPECT_EQ(world().gardenLockIcon->isVisible(), !garden);

                putRat({-37.6841f, 98.5f});
                game.keyDown(Up);
                // The result is not asserted, since many combinations expect a refusal and simply
                // use up the second. The comparison below decides.
                runUntil([this] { return world().entering; }, 1);
                game.keyUp(Up);
                EXPECT_EQ(world().entering && StaticInfo::whichLevelToLoad == 8, level8);

                // A rat that was taken in has left the first hub on its way out, so the garden
                // gets a new one with a full countdown.
                StaticInfo::GlobalTimer = 100;
                build(from);
                putRat({-97.5f, 94.4155f});
                game.keyDown(Left);
                runUntil([this] { return world().entering; }, 1);
                game.keyUp(Left);
                EXPECT_EQ(world().entering && StaticInfo::whichLevelToLoad == 9, garden);
            }
        }
    }
    // These are static, so they are cleared to leave later code empty-handed.
    StaticInfo::RoseDeRezo = StaticInfo::CheeseDeRezo = false;
}

TEST_F(HubPlay, TheGardenOpeningGoesStraightToTheGarden) {
    StaticInfo::whichShowing = 2;
    build(12);
    putRat({-97.5f, 94.4155f});
    game.keyDown(Left);
    ASSERT_TRUE(runUntil([this] { return world().entering; }, 1));
    EXPECT_EQ(StaticInfo::whichLevelToLoad, 9);
    // No BathroomtoMain cutscene is waited for here, unlike on the way into levels 1 and 2.
    EXPECT_TRUE(game.runUntilScene("GardenScene", 3));
}

}  // namespace
