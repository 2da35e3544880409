/*
 * Pins two bathroom behaviours that depend on the order of events between frames. One test
 * compares a pot landing with and without an earlier touch of the drain, and looks at the scene
 * transition in the very frame the landing is seen. The other starts a room as if back from the
 * lobby and follows the jump button from its inherited state to the first sensor that changes it.
 * Both run their cases in a loop and reset StaticInfo first, so that no case inherits the exit
 * code or button state of the one before.
 */
#include "BathroomPlay.h"

#include "app/StaticInfo.h"
#include "support/Probe.h"

// Bathroom rules that are easy to lose when the rooms' frame code moves.
namespace {

using engine::keys::Left;

// The pot's drain sensor ("bodyPotUnder") in Level1/bathroom.json, below the bowl's inside.
const b2Vec2 kDrain{-33.0f, -15.5f};

// Searches the running scene's nodes and returns null if no joystick is found; with several, the
// last one visited wins. The pointer belongs to the scene, so look it up again after each start.
Joystick* joystickOf(const HeadlessGame& game) {
    Joystick* found = nullptr;
    probe::visit(game.runningScene(), [&found](engine::Node* node) {
        if (auto* joystick = dynamic_cast<Joystick*>(node)) found = joystick;
    });
    return found;
}

TEST_F(BathroomPlay, TouchingTheDrainFromOutsideKeepsTheRatAndALaterPotLandingLeavesAtOnce) {
    const struct {
        const char* what;
        bool drainTouchedFirst;
        // Whether the transition is already running when inToilet is first seen; otherwise it
        // begins in a later frame.
        bool leavesOnFirstFlushingFrame;
    } cases[] = {
        {"drain touched from outside first", true, true},
        {"straight into the pot", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StaticInfo::resetAll();
        start(1);
        popOut();
        if (c.drainTouchedFirst) {
            // Remembered so that the walk to the pot starts from the same spot in both cases.
            const b2Vec2 standing = ratAt();
            rat().teleport(kDrain);
            // The teleport alone reports nothing: the physics has to step before the sensor
            // notices the rat.
            game.runFrames(3);
            EXPECT_FALSE(engine::Engine::instance().isInTransition()) << "the rat stays";
            rat().teleport(standing);
            // Leaves time for a delayed exit to show itself before the room is declared unchanged.
            game.runFrames(30);
            EXPECT_EQ(game.runningSceneName(), "BathR1");
            EXPECT_FALSE(engine::Engine::instance().isInTransition());
        }
        hold(Left, 20);
        pressJump();
        ASSERT_TRUE(runUntil([this] { return room().inToilet; }, 10))
            << "x " << ratAt().x << " y " << ratAt().y;
        // Read before another frame runs, because a few frames later both cases would be in
        // transition and look alike.
        EXPECT_EQ(engine::Engine::instance().isInTransition(), c.leavesOnFirstFlushingFrame);
        ASSERT_TRUE(game.runUntilScene("Level1", 10));
        EXPECT_EQ(StaticInfo::fromWhere, 1);
    }
}

TEST_F(BathroomPlay, BackFromTheLobbyTheJumpButtonStaysAsItWasUntilASensorSaysOtherwise) {
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown before" : "hidden before");
        StaticInfo::resetAll();
        StaticInfo::fromWhere = 2;  // with the level's countdown under way
        StaticInfo::GlobalTotalTime = 120;
        StaticInfo::GlobalTimer = 90;
        // Set before start, as the value the room inherits; entering from the lobby must neither
        // show nor hide the button.
        StaticInfo::isVisibleIam = shown;
        start(2);
        Joystick* joystick = joystickOf(game);
        ASSERT_NE(joystick, nullptr);
        game.runFrames(30);
        EXPECT_EQ(StaticInfo::isVisibleIam, shown);
        EXPECT_EQ(joystick->actionButton->isVisible(), shown);

        // Walking left reaches the sensor that offers the pot jump.
        game.keyDown(Left);
        // Phase 3 is the sign that the sensor was reached. The pass with the button hidden proves
        // the change, since in the other pass it was visible already.
        ASSERT_TRUE(runUntil([this] { return rat().ratPhase == 3; }, 10));
        ASSERT_EQ(game.runningSceneName(), "BathR2");
        game.keyUp(Left);
        game.runFrames(2);
        EXPECT_TRUE(StaticInfo::isVisibleIam);
        EXPECT_TRUE(joystick->actionButton->isVisible());
    }
}

}  // namespace
