#include <gtest/gtest.h>

#include "app/StaticInfo.h"
#include "engine/EditBox.h"
#include "engine/Input.h"
#include "engine/SettingsStore.h"
#include "support/HeadlessGame.h"
#include "support/Probe.h"

// A first run as a player makes it: the loading screen, the intro skipped, Play, a name, Ok, the
// ride to the rat's house and a walk out of it into the hub.
namespace {

TEST(FirstRun, FromTheLoadingScreenThroughTheMenuTheRideAndTheHouseIntoTheHub) {
    HeadlessGame game({800, 480});
    game.launch();
    EXPECT_EQ(game.runningSceneName(), "AfterSplash");
    ASSERT_TRUE(game.runUntilScene("HelloWorld", 4));
    EXPECT_EQ(game.audio().music(), "AudioForSlide.mp3");

    game.runSeconds(2);
    engine::MenuItemPicture* skip = probe::pictureButton(game, "skip.png");
    ASSERT_NE(skip, nullptr);
    probe::tap(game, skip);
    ASSERT_TRUE(game.runUntilScene("MainMenu", 2));
    EXPECT_EQ(game.audio().music(), "tip_toe_synth_strings_loop_.mp3");

    engine::MenuItemPicture* play = probe::pictureButton(game, "play.png");
    ASSERT_NE(play, nullptr);
    probe::tap(game, play);
    auto boxes = probe::shown<engine::EditBox>(game);
    ASSERT_EQ(boxes.size(), 1u);
    probe::tap(game, boxes.front());
    game.type("Pip");
    game.runFrames(1);
    engine::MenuItemLabel* ok = probe::textButton(game, "Ok");
    ASSERT_NE(ok, nullptr);
    probe::tap(game, ok);

    EXPECT_TRUE(game.runUntilScene("RatHome", 3)) << "the opening pipe ride follows";
    EXPECT_EQ(engine::SettingsStore::instance().getString("CurrentUser", ""), "Pip");
    EXPECT_EQ(StaticInfo::livesLeft, 2);
    EXPECT_EQ(StaticInfo::Score, 0);

    // The ride carries the rat home on its own; the player walks it out into the hub.
    ASSERT_TRUE(game.runUntilScene("DaduvoHome", 30)) << game.runningSceneName();
    game.keyDown(engine::keys::Left);
    EXPECT_TRUE(game.runUntilScene("Level1", 6)) << game.runningSceneName();
    game.keyUp(engine::keys::Left);
    EXPECT_EQ(StaticInfo::fromWhere, EntryRoute::Handover);
}

}  // namespace
