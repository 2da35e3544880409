/*
 * Taps the pause button and then the resume spot in the controls test room, to check that the pad
 * lying in front lets touches through to the HUD.
 */
#include <gtest/gtest.h>

#include "app/StaticInfo.h"
#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "support/HeadlessGame.h"

namespace {

TEST(ControlsTestRoom, PadInFrontOfTheHudLetsTheHudButtonsHearTouches) {
    HeadlessGame game;
    engine::SettingsStore::instance().setFilePath(game.settingsPath());
    game.start("ControlsTestRoom");
    game.runFrames(1);
    ASSERT_EQ(game.runningSceneName(), "ControlsTestRoom");
    EXPECT_EQ(StaticInfo::GlobalTotalTime, 70);

    game.tap(746, 438);  // the pause button
    EXPECT_TRUE(StaticInfo::isPause);
    // The flag changes with the tap itself; the engine's pause is checked a frame later.
    game.runFrames(1);
    EXPECT_TRUE(engine::Engine::instance().isPaused());
    game.tap(300, 240);  // resume
    EXPECT_FALSE(StaticInfo::isPause);
    EXPECT_FALSE(engine::Engine::instance().isPaused());
}

}  // namespace
