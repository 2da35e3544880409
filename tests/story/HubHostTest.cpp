/*
 * Checks what surrounds the hub's world: the score box, the story countdown, the pause overlay,
 * the joystick and the map. The tests build the hub, run a frame so that it settles, then press
 * keys or tap items and read the outcome from host() and StaticInfo. Pausing and opening the map
 * both hide the joystick and keep the rat still until they are undone. StaticInfo::mapVisible is 2
 * while the map is open, 1 while it fades out and 0 once it is gone.
 */
#include "HubPlay.h"

#include "app/MapHome.h"
#include "engine/Armature.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "story/MapHomeLayer.h"
#include "support/Probe.h"

namespace {

TEST_F(HubPlay, TheScoreBoxShowsTheScoreAndGrowsWithIt) {
    StaticInfo::Score = 12345;
    build();
    game.runFrames(1);
    EXPECT_TRUE(probe::showsText(game, "Score: 12345"));
    // The box takes its width from the label plus 40, so a longer score widens it.
    EXPECT_NEAR(host()->scoreBackground->contentSize().width, host()->scoreLabel->width() + 40, 1);
    EXPECT_EQ(host()->timerLabel, nullptr) << "no countdown outside the story";
}

// Also when the level the rat came from was settled (its kitchen's trip, say): the hub's count
// is the story's.
TEST_F(HubPlay, BackFromTheGardenDuringTheStoryTheCountdownRunsOutIntoTheRatsHouse) {
    for (bool settled : {false, true}) {
        SCOPED_TRACE(settled ? "settled" : "not settled");
        // The first pass spends the timer and a life, so both passes have to start from cleared
        // values.
        StaticInfo::resetAll();
        StaticInfo::whichShowing = 3;
        StaticInfo::GlobalTimer = 3;
        StaticInfo::cheeseAten = settled;
        build(12);
        game.runFrames(1);
        ASSERT_NE(host()->timerLabel, nullptr);
        EXPECT_TRUE(host()->timerLabel->isShownOnScreen());
        EXPECT_EQ(host()->timerLabel->text(), "3");
        // Just over two seconds, to land past the second tick instead of exactly on it. At this
        // moment the label trails the count by one: it still reads 2 while GlobalTimer is already
        // 1.
        game.runSeconds(2.05);
        EXPECT_EQ(host()->timerLabel->text(), "2");
        EXPECT_EQ(StaticInfo::GlobalTimer, 1);
        EXPECT_EQ(StaticInfo::livesLeft, 2);
        ASSERT_TRUE(game.runUntilScene("DaduvoHome", 6));
        // The life is lost by the time the rat's house is running; during the countdown there were
        // still 2.
        EXPECT_EQ(StaticInfo::livesLeft, 1);
    }
}

TEST_F(HubPlay, PausingFreezesTheHubAndTheMenuButtonLeavesForTheMainMenu) {
    build();
    game.runFrames(1);
    probe::tap(game, probe::pictureButton(game, "pause.png"));
    EXPECT_TRUE(StaticInfo::isPause);
    EXPECT_TRUE(engine::Engine::instance().isPaused());
    EXPECT_FALSE(host()->joystick->isVisible());
    EXPECT_TRUE(host()->pauseOverlay->isVisible());
    const b2Vec2 at = ratAt();
    // The key goes down during the pause and stays down through the resume. It must do nothing
    // while the hub is frozen, and then move the rat without a new press.
    game.keyDown(engine::keys::Left);
    game.runSeconds(1);
    EXPECT_EQ(ratAt().x, at.x);

    probe::tap(game, host()->resumeItem);
    EXPECT_FALSE(StaticInfo::isPause);
    EXPECT_FALSE(host()->pauseOverlay->isVisible());
    game.runFrames(5);
    // The overlay is checked right after the tap, but the joystick only after a few frames have
    // run.
    EXPECT_TRUE(host()->joystick->isVisible());
    EXPECT_LT(ratAt().x, at.x) << "the held key glides the rat again";
    game.keyUp(engine::keys::Left);

    probe::tap(game, probe::pictureButton(game, "pause.png"));
    probe::tap(game, host()->menuItem);
    // The flag is static and outlives the hub, so leaving for the menu has to clear it just as
    // resuming does.
    EXPECT_FALSE(StaticInfo::isPause);
    EXPECT_TRUE(game.runUntilScene("MainMenu", 3));
}

TEST_F(HubPlay, TheBackKeyPausesTheHubAndResumesItAgain) {
    build();
    game.runFrames(1);
    // Either key toggles the pause. Each pass ends with the hub running again, so the second key
    // starts from the same state as the first.
    for (int key : {engine::keys::Back, engine::keys::Backspace}) {
        game.keyDown(key);
        game.keyUp(key);
        game.runFrames(1);
        EXPECT_TRUE(StaticInfo::isPause) << key;
        EXPECT_TRUE(host()->pauseOverlay->isVisible()) << key;
        game.keyDown(key);
        game.keyUp(key);
        game.runFrames(2);
        EXPECT_FALSE(StaticInfo::isPause) << key;
        EXPECT_FALSE(engine::Engine::instance().isPaused()) << key;
        EXPECT_TRUE(host()->joystick->isVisible()) << key;
    }
}

TEST_F(HubPlay, AfterEveryResizeTheButtonsTheScoreAndTheJoystickLieInTheVisibleArea) {
    struct Shape {
        const char* name;
        engine::Size window;
    };
    // The shapes widen from 1.33 to 1.78 to 2.33 times the height. One hub is resized through all
    // of them, so its parts have to be laid out again in place and not just when the scene is
    // built.
    const Shape shapes[] = {{"4:3", {1024, 768}}, {"16:9", {1280, 720}}, {"21:9", {2520, 1080}}};
    build();
    game.runFrames(1);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        game.resize(shape.window);
        game.runFrames(1);
        // Taken anew for each shape, because the visible area changes with the window.
        const engine::Rect visible = probe::visibleArea();
        const std::pair<const char*, const engine::Node*> parts[] = {
            {"pause button", host()->pauseItem},
            {"map button", host()->shownMapItem},
            {"score", host()->scoreLabel},  // its box runs off the top edge like a tab
            {"arrows", host()->joystick->basePad},
        };
        for (const auto& [what, node] : parts)
            EXPECT_TRUE(probe::liesWithin(probe::onScreen(node), visible)) << what;
        // The score box may reach up to the pause button but not under it.
        EXPECT_LE(probe::onScreen(host()->scoreBackground).maxX(),
                  probe::onScreen(host()->pauseItem).minX());
    }
    // The pause button still answers where it is now drawn.
    probe::tap(game, host()->pauseItem);
    game.runFrames(1);
    EXPECT_TRUE(StaticInfo::isPause);
}

TEST_F(HubPlay, TheMapOpensFadingInAndClosesFadingOutWithTheJoystickBack) {
    build();
    game.runFrames(1);
    ASSERT_NE(host()->shownMapItem, nullptr);
    probe::tap(game, host()->shownMapItem);
    ASSERT_NE(host()->mapHome, nullptr);
    EXPECT_EQ(StaticInfo::mapVisible, 2);
    EXPECT_FALSE(host()->joystick->isVisible());
    // Right after the tap the fade has hardly begun: opacity runs from 0 to 255 and is still below
    // 40. It is complete within 2.1 seconds.
    EXPECT_LT(host()->mapHome->mapNode->opacity(), 40);
    game.runSeconds(2.1);
    EXPECT_EQ(host()->mapHome->mapNode->opacity(), 255);
    EXPECT_FALSE(host()->joystick->isVisible()) << "the rat waits under the map";
    const b2Vec2 at = ratAt();
    game.keyDown(engine::keys::Left);
    game.runFrames(10);
    game.keyUp(engine::keys::Left);
    EXPECT_EQ(ratAt().x, at.x);

    probe::tap(game, host()->mapHome->backItem);
    EXPECT_EQ(StaticInfo::mapVisible, 1);
    probe::tap(game, host()->mapHome->backItem);  // a second press only asks again
    EXPECT_EQ(StaticInfo::mapVisible, 1);
    // One second into the fade-out the layer still exists but is visibly fainter. After 2.2
    // seconds the layer and its container are gone, the host's pointers to them are null and the
    // joystick is back.
    game.runSeconds(1);
    ASSERT_NE(host()->mapHome, nullptr);
    EXPECT_LT(host()->mapHome->mapNode->opacity(), 200);
    game.runSeconds(1.2);
    EXPECT_EQ(host()->mapHome, nullptr);
    EXPECT_EQ(host()->mapContainer, nullptr);
    EXPECT_EQ(StaticInfo::mapVisible, 0);
    EXPECT_TRUE(host()->joystick->isVisible());

    // The map key opens and closes it too.
    game.keyDown(Level1::kMapKey);
    game.runFrames(1);
    EXPECT_EQ(StaticInfo::mapVisible, 2);
    // Each key press toggles the map, even though no release is sent between the two.
    game.keyDown(Level1::kMapKey);
    game.runSeconds(2.2);
    EXPECT_EQ(StaticInfo::mapVisible, 0);
}

TEST_F(HubPlay, TheMapMarksTheDoneLevelsNumbersThemAndShowsWhereTheViewIs) {
    // Levels 1 and 5 are marked done with a gap between them, which shows that each mark follows
    // its own flag and not the highest level reached.
    MapHome::Level5Unlocked = true;
    MapHome::Level1Unlocked = true;
    build(8);  // screen 3, map page 3
    game.runFrames(1);
    probe::tap(game, host()->shownMapItem);
    MapHomeLayer& map = *host()->mapHome;
    for (int level = 1; level <= 8; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(map.levelPictures[level]->isVisible(), level == 1 || level == 5);
        EXPECT_EQ(map.levelLabels[level]->text(), std::to_string(level));
        // The numbers show for all eight levels, and each sits on its level's picture even where
        // that picture is hidden.
        EXPECT_TRUE(map.levelLabels[level]->isShownOnScreen());
        EXPECT_EQ(map.levelLabels[level]->position().x, map.levelPictures[level]->position().x);
        EXPECT_EQ(map.levelLabels[level]->position().y, map.levelPictures[level]->position().y);
    }
    // The marker's spot belongs to map page 3, which route 8 selects.
    EXPECT_NEAR(map.ratMarker->position().x, -20.9479f, 1e-4);
    EXPECT_NEAR(map.ratMarker->position().y, -17.0217f, 1e-4);
    EXPECT_TRUE(map.ratMarker->isPlaying());
}

TEST_F(HubPlay, AtTheStartTheMapShowsNoMarksAndTheMarkerOnThePageOneSpot) {
    build();
    game.runFrames(1);
    probe::tap(game, host()->shownMapItem);
    MapHomeLayer& map = *host()->mapHome;
    for (int level = 1; level <= 8; ++level) EXPECT_FALSE(map.levelPictures[level]->isVisible());
    // Nothing has moved the view yet, so the marker stands at about x 17.5, well to the right of
    // its page 3 spot at about -20.9.
    EXPECT_NEAR(map.ratMarker->position().x, 17.5485f, 1e-4);
    EXPECT_NEAR(map.ratMarker->position().y, -17.3995f, 1e-4);
}

}  // namespace
