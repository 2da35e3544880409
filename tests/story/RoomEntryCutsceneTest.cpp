/*
 * Plays the bathroom cutscene headless and checks when its armature appears and which scene
 * follows for the number in StaticInfo::whichLevelToLoad, with 0 leaving the scene where it is.
 */
#include <gtest/gtest.h>

#include "app/StaticInfo.h"
#include "engine/Armature.h"
#include "story/BathroomtoMain.h"
#include "support/HeadlessGame.h"

namespace {

struct Cutscene : ::testing::Test {
    HeadlessGame game;
    BathroomtoMain* layer() const { return game.running<BathroomtoMain>(); }
};

TEST_F(Cutscene, OnePassOfTheAnimationThenTheChosenLevelsBathroomOrTheGarden) {
    const struct {
        int level;
        const char* next;
    } cases[] = {{3, "BathR3"}, {8, "BathR8"}, {9, "GardenScene"}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.next);
        // The rows share one fixture, so the engine is reset before each row starts the scene
        // again.
        engine::Engine::instance().reset();
        StaticInfo::whichLevelToLoad = row.level;
        game.start("BathroomtoMain");
        game.runSeconds(0.9);
        EXPECT_EQ(layer()->armature, nullptr) << "a second's wait first";
        // 0.9 s is 54 frames and 0.2 s is 12 more, so the armature must appear by frame 66, just
        // past the second's wait.
        game.runSeconds(0.2);
        ASSERT_NE(layer()->armature, nullptr);
        EXPECT_TRUE(layer()->armature->isPlaying());
        EXPECT_TRUE(game.runUntilScene(row.next, 6));
    }
}

TEST_F(Cutscene, WithNoLevelChosenTheAnimationStopsAfterItsPassAndTheSceneStays) {
    StaticInfo::whichLevelToLoad = 0;
    game.start("BathroomtoMain");
    game.runSeconds(6);
    EXPECT_EQ(game.runningSceneName(), "BathroomtoMain");
    ASSERT_NE(layer()->armature, nullptr);
    EXPECT_TRUE(layer()->armature->isPaused());
}

}  // namespace
