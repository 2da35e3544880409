// The first bathroom played as on a desktop: keys or a gamepad only, quick clicks, the back keys
// and a window that changes shape.

#include "BathroomPlay.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/StaticInfo.h"
#include "controls/GUILayer.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "support/Probe.h"

namespace {

using engine::pad::Button;

// Presses and lets go of the action and direction a player's device has.
struct Controls {
    const char* name;
    // True presses and false lets go. The game is passed in because the table is built before any
    // fixture exists.
    std::function<void(HeadlessGame&, bool)> action, left, right;
};

// One row for each device, so the same test body runs unchanged on both.
const Controls kDevices[] = {
    {"keyboard",
     [](HeadlessGame& g, bool down) {
         down ? g.keyDown(engine::keys::Space) : g.keyUp(engine::keys::Space);
     },
     [](HeadlessGame& g, bool down) {
         down ? g.keyDown(engine::keys::Left) : g.keyUp(engine::keys::Left);
     },
     [](HeadlessGame& g, bool down) {
         down ? g.keyDown(engine::keys::Right) : g.keyUp(engine::keys::Right);
     }},
    {"gamepad",
     [](HeadlessGame& g, bool down) { down ? g.padDown(Button::South) : g.padUp(Button::South); },
     [](HeadlessGame& g, bool down) {
         down ? g.padDown(Button::DpadLeft) : g.padUp(Button::DpadLeft);
     },
     [](HeadlessGame& g, bool down) {
         down ? g.padDown(Button::DpadRight) : g.padUp(Button::DpadRight);
     }},
};

struct BathroomKeys : BathroomPlay {
    // Takes three frames: two with the button down and one after the release, so the game sees the
    // button up before the next input.
    void tapAction(const Controls& device) {
        device.action(game, true);
        game.runFrames(2);
        device.action(game, false);
        game.runFrames(1);
    }
    // Runs one frame more than asked: holdFor with 20 gives 20 frames held and one with the key
    // up.
    void holdFor(const std::function<void(HeadlessGame&, bool)>& key, int frames) {
        key(game, true);
        game.runFrames(frames);
        key(game, false);
        game.runFrames(1);
    }
    // Taps the action and waits for phase 4, the state from which the tests walk or jump. A failed
    // ASSERT returns from this helper only; the calling test carries on.
    void popOutBy(const Controls& device) {
        tapAction(device);
        ASSERT_TRUE(runUntil([this] { return rat().ratPhase == 4; }, 5))
            << "phase " << rat().ratPhase;
    }
    GUILayer* hud() const { return host()->hud; }
};

TEST_F(BathroomKeys, FromThePipeOutOfTheDoorWithoutTouching) {
    for (const Controls& device : kDevices) {
        SCOPED_TRACE(device.name);
        // StaticInfo is static and outlives a pass of the loop, so without the reset the second
        // device would start with what the first one left behind.
        StaticInfo::resetAll();
        start(1);
        // Thirty frames without input show that the rat does not leave the pipe by itself.
        game.runFrames(30);
        EXPECT_EQ(rat().ratPhase, 0) << "held at the pipe until the action key";
        // Only the difference counts: sounds from the previous device's pass are already in this
        // number.
        int jumps = game.effectsPlayed("jump.ogg");
        popOutBy(device);
        EXPECT_EQ(game.effectsPlayed("jump.ogg"), jumps + 1) << "the jump button's own sound";
        // Held by hand rather than with holdFor, because the walk ends on a room flag and not
        // after a fixed number of frames.
        device.right(game, true);
        ASSERT_TRUE(runUntil([this] { return room().doorExitStarted; }, 15));
        device.right(game, false);
        // The door leaves 0 here, while the way through the pot leaves 1 in the next test.
        EXPECT_EQ(StaticInfo::fromWhere, 0);
        EXPECT_TRUE(game.runUntilScene("LobbyScene", 3));
    }
}

TEST_F(BathroomKeys, FromThePipeIntoThePotAndBackToTheHubWithoutTouching) {
    for (const Controls& device : kDevices) {
        SCOPED_TRACE(device.name);
        StaticInfo::resetAll();
        start(1);
        popOutBy(device);
        // Walks left for 20 frames and lets go, so the direction is no longer held when the action
        // is tapped.
        holdFor(device.left, 20);
        tapAction(device);
        // Read straight after the three frames of the tap, this tells a jump that never became a
        // pot jump from one that missed the bowl.
        EXPECT_TRUE(rat().potJump);
        ASSERT_TRUE(runUntil([this] { return room().inToilet; }, 10))
            << "x " << ratAt().x << " y " << ratAt().y;
        ASSERT_TRUE(game.runUntilScene("Level1", 10));
        EXPECT_EQ(StaticInfo::fromWhere, 1);
    }
}

TEST_F(BathroomKeys, AClickPressedAndLetGoWithinOneFrameLeavesThePipe) {
    start(1);
    engine::Picture* button = host()->joystick->actionButton;
    engine::Vec2 at = button->convertToWorldSpace(
        {button->contentSize().width * 0.5f, button->contentSize().height * 0.5f});
    // Down and up arrive with no frame in between, so code that only looks at whether the button
    // is held when the frame runs would miss the click.
    game.touchDown(at.x, at.y);
    game.touchUp(at.x, at.y);
    game.runFrames(1);
    EXPECT_TRUE(runUntil([this] { return rat().ratPhase == 4; }, 5)) << "phase " << rat().ratPhase;
}

TEST_F(BathroomKeys, TheBackKeysPauseAndResumeAndNeverJump) {
    const int backKeys[] = {engine::keys::Back, engine::keys::Backspace};
    // Each key is pressed twice: the first press must pause and the second must resume, with the
    // rat in phase 0 after both.
    for (int key : backKeys) {
        SCOPED_TRACE(key);
        StaticInfo::resetAll();
        start(1);
        game.keyDown(key);
        game.runFrames(1);
        game.keyUp(key);
        game.runFrames(1);
        EXPECT_TRUE(StaticInfo::isPause);
        EXPECT_TRUE(hud()->resumeItem->isVisible());
        EXPECT_TRUE(engine::Engine::instance().isPaused());
        EXPECT_EQ(rat().ratPhase, 0) << "the back key is no jump";

        game.keyDown(key);
        game.runFrames(1);
        game.keyUp(key);
        // The second frame after the release also gives a jump set off by the key time to show in
        // ratPhase.
        game.runFrames(2);
        EXPECT_FALSE(StaticInfo::isPause);
        EXPECT_FALSE(hud()->resumeItem->isVisible());
        EXPECT_FALSE(engine::Engine::instance().isPaused());
        EXPECT_TRUE(host()->joystick->isVisible());
        EXPECT_EQ(rat().ratPhase, 0);
    }
}

TEST_F(BathroomKeys, InThePausePanelTheArrowsAndEnterChooseResumeOrTheMenu) {
    start(1);
    game.padDown(Button::Start);
    game.runFrames(1);
    game.padUp(Button::Start);
    game.runFrames(1);
    ASSERT_TRUE(StaticInfo::isPause);
    // Focus starts on the resume item, so Enter alone is enough to go on.
    EXPECT_EQ(engine::Engine::instance().keyFocus().focusedItem(), hud()->resumeItem);
    hold(engine::keys::Enter, 1);  // the pad is hidden: Enter is no jump here
    EXPECT_FALSE(StaticInfo::isPause);
    // The Enter that chose resume must not reach the rat as a jump once the room runs again; five
    // frames would show it leaving phase 0.
    game.runFrames(5);
    EXPECT_EQ(rat().ratPhase, 0);

    // Pauses a second time, now with Back instead of Start; one step right then moves the focus
    // from resume to menu.
    hold(engine::keys::Back, 1);
    hold(engine::keys::Right, 1);
    EXPECT_EQ(engine::Engine::instance().keyFocus().focusedItem(), hud()->menuItem);
    hold(engine::keys::Enter, 1);
    EXPECT_TRUE(game.runUntilScene("MainMenu", 3));
}

TEST_F(BathroomKeys, AfterEveryResizeTheControlsAndTheHudLieInTheVisibleArea) {
    struct Shape {
        const char* name;
        engine::Size window;
    };
    // The room is started once and goes through these shapes in turn, so the second and third
    // layouts also have to undo the one before.
    const Shape shapes[] = {{"4:3", {1024, 768}}, {"16:9", {1280, 720}}, {"21:9", {2520, 1080}}};
    start(1);
    game.runSeconds(1.1);  // the countdown shows its first second
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        game.resize(shape.window);
        // The layout gets one frame to follow the new window before anything is measured.
        game.runFrames(1);
        engine::Engine& engine = engine::Engine::instance();
        // Read again for each shape, since both the origin and the size of the visible area can
        // change with the window.
        engine::Rect visible{engine.visibleOrigin().x, engine.visibleOrigin().y,
                             engine.visibleSize().width, engine.visibleSize().height};
        std::vector<std::pair<const char*, const engine::Node*>> parts = {
            {"pause button", hud()->pauseItem},    {"jump button", host()->joystick->actionButton},
            {"arrows", host()->joystick->basePad}, {"score", hud()->scoreLabel},
            {"countdown", hud()->timerLabel},
        };
        // The lives are picked out by their picture file and join the five fixed parts, which
        // makes the eight expected below.
        for (engine::Picture* life : probe::shown<engine::Picture>(
                 game, [](engine::Picture* p) { return p->file() == "lifes.png"; }))
            parts.emplace_back("life", life);
        // Stops the test here, because a life that is not shown would simply be absent from the
        // loop and pass unnoticed.
        ASSERT_EQ(parts.size(), 8u) << "three lives";
        // A label without text could lie within the bounds and still show the player nothing.
        EXPECT_FALSE(hud()->timerLabel->text().empty());
        for (const auto& [what, node] : parts) {
            SCOPED_TRACE(what);
            engine::Rect box = probe::onScreen(node);
            // Half a unit of slack absorbs rounding: with the visible edge at 0, a box starting at
            // -0.5 passes and one at -0.6 fails.
            EXPECT_GE(box.minX(), visible.minX() - 0.5f);
            EXPECT_LE(box.maxX(), visible.maxX() + 0.5f);
            EXPECT_GE(box.minY(), visible.minY() - 0.5f);
            EXPECT_LE(box.maxY(), visible.maxY() + 0.5f);
        }
        // The score box, not just its text, stays clear of the pause button.
        EXPECT_LE(probe::onScreen(hud()->scoreBackground).maxX(),
                  probe::onScreen(hud()->pauseItem).minX());
        // Hanging from the top edge, whatever the shape.
        EXPECT_NEAR(probe::onScreen(hud()->pauseItem).maxY(),
                    visible.maxY() - 70 + hud()->pauseItem->contentSize().height, 0.5f);
    }
    // The jump button still answers where it is now drawn.
    BathroomPlay::pressJump();
    // The rat has not been sent out of the pipe since start, so reaching phase 4 shows that the
    // press landed on the button in the last, widest shape.
    EXPECT_TRUE(runUntil([this] { return rat().ratPhase == 4; }, 5));
}

}  // namespace
