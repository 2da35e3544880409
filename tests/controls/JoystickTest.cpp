/*
 * Feeds touches and key strokes to the on-screen joystick and checks the direction and jump codes
 * that result, along with vibrations, sounds and log lines. The tests build a pad with addJoystick
 * for a layout, send input, run a frame so that it arrives, then read the codes. Layouts differ in
 * which controls exist, whether hidden ones answer and what a lift clears, so several tables try
 * the same points with other expected codes. The later tests mix fingers and keys, where each
 * source may release only what it holds, and cover takeFrameCodes, which still reports a press
 * that began and ended within one frame.
 */
#include "controls/Joystick.h"

#include "app/GameSound.h"
#include "app/StaticInfo.h"
#include "controls/ControlsFixture.h"
#include "engine/Input.h"

namespace {

// Every joystick here sits where the lobby host puts it: its 150-point pad covers x 0..150,
// y 125..275, so the arrows are centred at right (128, 200), left (22, 200), up (75, 253) and
// down (75, 147), and the diagonal zones at (22, 231), (128, 231), (22, 169) and (128, 169).
// The action button (layouts 2 and 3) is centred at (727, 205); the kitchen's jump button at
// (727, 195) and its eat button at (615, 245).
struct Press {
    const char* what;
    engine::Vec2 at;
    // Direction and jump are separate codes. The point (727, 205) gives JoyJump in the jump code
    // on the lobby layout, but JoyAction in the direction code on the bathroom one.
    int direction;
    int jump;
};

class JoystickTest : public ControlsFixture {
  protected:
    // Root owns the joystick. Loops over several layouts clear root between rounds, so that an
    // earlier pad does not answer the next touch.
    Joystick* addJoystick(int layout) {
        auto joystick = Joystick::create();
        joystick->init(layout);
        // The drawing-order test at the end relies on this value: it expects the pad at 20 and the
        // controls at 22.
        joystick->setGlobalDepth(20);
        // Half the 150-point width is 75, which puts the left edge of the pad at x 0 and gives the
        // screen points used in the tables.
        joystick->setPosition(joystick->contentSize().width * 0.5f, 200);
        return root->addChild(std::move(joystick));
    }
    // Leaves the finger down. The frame is needed for the touch to reach the joystick before a
    // test reads the codes.
    void press(engine::Vec2 at) {
        game.touchDown(at.x, at.y);
        game.runFrames(1);
    }
    void lift(engine::Vec2 at) {
        game.touchUp(at.x, at.y);
        game.runFrames(1);
    }
    // Each press starts from nothing held and is lifted away from every control.
    void expectPresses(Joystick* joystick, const std::vector<Press>& presses) {
        for (const Press& p : presses) {
            SCOPED_TRACE(p.what);
            // Cleared by hand because the lobby and kitchen layouts keep the direction when the
            // finger is lifted off the pad, as it is below. The jump code needs no such reset,
            // since the lift ends it.
            joystick->directionCode = JoyNone;
            press(p.at);
            EXPECT_EQ(joystick->directionCode, p.direction);
            EXPECT_EQ(joystick->jumpCode, p.jump);
            lift({400, 400});
        }
    }
    // The list grows through the whole test, so a test that loops compares its size with one taken
    // before the press.
    const std::vector<int>& vibrations() const { return game.backend().vibrations(); }
};

}  // namespace

TEST_F(JoystickTest, LobbyPadFindsEveryControlInItsOwnTurnedRectangle) {
    // The edge rows bracket the touch margin. The right arrow ends at x 150, so a hit at 158 and a
    // miss at 162 put its margin between 8 and 12 points. The action button ends at 767 and
    // answers at 771 but not at 774, so its margin is smaller.
    expectPresses(addJoystick(Joystick::kLobby),
                  {
                      {"right arrow", {128, 200}, JoyRight, JoyNone},
                      {"left arrow", {22, 200}, JoyLeft, JoyNone},
                      {"up arrow", {75, 253}, JoyUp, JoyNone},
                      {"down arrow", {75, 147}, JoyDown, JoyNone},
                      {"up-left zone", {22, 231}, JoyUpLeft, JoyNone},
                      {"up-right zone", {128, 231}, JoyUpRight, JoyNone},
                      {"down-left zone", {22, 169}, JoyDownLeft, JoyNone},
                      {"down-right zone", {128, 169}, JoyDownRight, JoyNone},
                      {"right arrow, 8 past its edge", {158, 200}, JoyRight, JoyNone},
                      {"right arrow, 12 past its edge", {162, 200}, JoyNone, JoyNone},
                      {"up arrow, 9 above the pad", {75, 284}, JoyUp, JoyNone},
                      // The down-right zone is turned 25 degrees: its corner reaches a point that
                      // the unturned square would miss, and the mirrored point is empty.
                      {"corner of the turned down-right zone", {162, 181}, JoyDownRight, JoyNone},
                      {"mirrored point beside it", {94, 181}, JoyNone, JoyNone},
                      {"middle of the pad", {75, 200}, JoyNone, JoyNone},
                      {"action button jumps", {727, 205}, JoyNone, JoyJump},
                      {"action button, 4 past its edge", {771, 205}, JoyNone, JoyJump},
                      {"action button, 7 past its edge", {774, 205}, JoyNone, JoyNone},
                  });
}

TEST_F(JoystickTest, BathroomPadHasLeftRightAndTheActionButton) {
    // Hiding the up and down arrows takes their touch areas away on this layout, so both points
    // give nothing.
    expectPresses(addJoystick(Joystick::kBathroom),
                  {
                      {"right arrow", {128, 200}, JoyRight, JoyNone},
                      {"left arrow", {22, 200}, JoyLeft, JoyNone},
                      {"hidden up arrow", {75, 253}, JoyNone, JoyNone},
                      {"hidden down arrow", {75, 147}, JoyNone, JoyNone},
                      {"action button", {727, 205}, JoyAction, JoyNone},
                  });
}

TEST_F(JoystickTest, RatsHousePadStillAnswersWhereTheHiddenArrowsLie) {
    // Here hiding an arrow changes only what is drawn: the same two points that are dead on the
    // bathroom pad still give up and down.
    expectPresses(addJoystick(Joystick::kLeftRight),
                  {
                      {"right arrow", {128, 200}, JoyRight, JoyNone},
                      {"left arrow", {22, 200}, JoyLeft, JoyNone},
                      {"hidden up arrow", {75, 253}, JoyUp, JoyNone},
                      {"hidden down arrow", {75, 147}, JoyDown, JoyNone},
                      {"no action button", {727, 205}, JoyNone, JoyNone},
                  });
}

TEST_F(JoystickTest, HubAndUnknownLayoutsHaveFourArrowsOnly) {
    // 7 is not one of the named layouts and must behave just like kFourArrows.
    for (int layout : {Joystick::kFourArrows, 7}) {
        SCOPED_TRACE(layout);
        expectPresses(addJoystick(layout),
                      {
                          {"up arrow", {75, 253}, JoyUp, JoyNone},
                          {"down arrow", {75, 147}, JoyDown, JoyNone},
                          {"right arrow", {128, 200}, JoyRight, JoyNone},
                          {"where a down-right zone would be", {140, 160}, JoyNone, JoyNone},
                          {"no action button", {727, 205}, JoyNone, JoyNone},
                      });
        root->removeAllChildren();
    }
}

TEST_F(JoystickTest, KitchenPadJumpsApartAndEatsOnlyWhileTheEatButtonShows) {
    Joystick* joystick = addJoystick(Joystick::kKitchen);
    // The miss at 769 is 42 points from the button's centre. The lobby button still answers at 44,
    // because it has a margin.
    expectPresses(joystick, {
                                {"jump button", {727, 195}, JoyNone, JoyJump},
                                {"jump button has no margin", {769, 195}, JoyNone, JoyNone},
                                {"hidden eat button", {615, 245}, JoyNone, JoyNone},
                                {"down-left zone", {22, 169}, JoyDownLeft, JoyNone},
                                {"left arrow", {22, 200}, JoyLeft, JoyNone},
                            });
    // On this layout the call shows the eat button, so the point (615, 245) that gave nothing
    // above now gives JoyAction.
    joystick->setStickVisible();
    expectPresses(joystick, {{"shown eat button", {615, 245}, JoyAction, JoyNone}});
    // A hidden jump button stops answering too, although the eat button stays in use.
    joystick->setJumpHide();
    expectPresses(joystick, {{"hidden jump button", {727, 195}, JoyNone, JoyNone}});
}

TEST_F(JoystickTest, AKitchenTouchOnJumpAndArrowAtOnceGivesBoth) {
    Joystick* joystick = addJoystick(Joystick::kKitchen);
    // The position is relative to the pad, whose lower-left corner is at (0, 125) on the screen.
    // (128, 75) therefore lands on (128, 200), the centre of the right arrow.
    joystick->jumpButton->setPosition(128, 75);  // over the right arrow
    press({128, 200});
    EXPECT_EQ(joystick->jumpCode, JoyJump);
    EXPECT_EQ(joystick->directionCode, JoyRight);
    // One vibration for each control that was hit, but a single sound, which belongs to the jump
    // alone.
    EXPECT_EQ(vibrations(), (std::vector<int>{20, 20}));
    EXPECT_EQ(effectsStarted(), (std::vector<std::string>{"jump.ogg"}));
    EXPECT_TRUE(logged("4--1"));
}

TEST_F(JoystickTest, BathroomJumpSoundsOnlyWhileTheButtonShows) {
    Joystick* joystick = addJoystick(Joystick::kBathroom);
    // Hides the action button, so the press that follows must leave no trace in either list.
    joystick->setStickInVisible();
    press({727, 205});
    lift({727, 205});
    EXPECT_TRUE(effectsStarted().empty());
    EXPECT_TRUE(vibrations().empty());

    // Both lists were just found empty, so the single entries below come from this second press.
    joystick->setStickVisible();
    press({727, 205});
    EXPECT_EQ(joystick->directionCode, JoyAction);
    EXPECT_EQ(effectsStarted(), (std::vector<std::string>{"jump.ogg"}));
    EXPECT_EQ(vibrations(), (std::vector<int>{20}));
    EXPECT_TRUE(logged("-1--5"));
}

TEST_F(JoystickTest, PressesVibrateWithTheSoundOff) {
    GameSound::setSoundOn(false);
    Joystick* joystick = addJoystick(Joystick::kLobby);
    press({727, 205});
    EXPECT_EQ(joystick->jumpCode, JoyJump);
    // Switching the sound off silences audio only. The vibration keeps its usual length, taken
    // from StaticInfo::vibrateValButton.
    EXPECT_EQ(vibrations(), (std::vector<int>{StaticInfo::vibrateValButton}));
    EXPECT_TRUE(audio->calls().empty());
}

TEST_F(JoystickTest, LiftingEndsTheDirectionByLayout) {
    struct Case {
        int layout;
        engine::Vec2 liftedAt;
        int directionAfter;
    };
    // Lobby and kitchen clear the direction only when the finger comes up over a direction
    // control. The other three layouts clear it wherever it comes up.
    const Case cases[] = {
        {Joystick::kLobby, {400, 400}, JoyRight},  // slid off the pad: keeps walking
        {Joystick::kLobby, {75, 253}, JoyNone},    // over the up arrow
        {Joystick::kLobby, {22, 231}, JoyNone},    // over a zone
        {Joystick::kKitchen, {300, 100}, JoyRight},   {Joystick::kKitchen, {75, 147}, JoyNone},
        {Joystick::kBathroom, {400, 400}, JoyNone},   {Joystick::kLeftRight, {400, 400}, JoyNone},
        {Joystick::kFourArrows, {400, 400}, JoyNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << " lifted at " << c.liftedAt.x
                                        << "," << c.liftedAt.y);
        Joystick* joystick = addJoystick(c.layout);
        // Each case starts by holding the right arrow, so JoyRight at the end means that the lift
        // left the direction alone.
        press({128, 200});
        game.touchMove(c.liftedAt.x, c.liftedAt.y);
        lift(c.liftedAt);
        EXPECT_EQ(joystick->directionCode, c.directionAfter);
        EXPECT_EQ(joystick->jumpCode, JoyNone);
        root->removeAllChildren();
    }
}

TEST_F(JoystickTest, AHiddenPadIgnoresTouches) {
    Joystick* joystick = addJoystick(Joystick::kLobby);
    joystick->setVisible(false);
    press({128, 200});
    EXPECT_EQ(joystick->directionCode, JoyNone);
    EXPECT_TRUE(vibrations().empty());
    // Lifted before the pad is shown again, so the second press is a new touch and not the ignored
    // one carried on.
    lift({128, 200});
    joystick->setVisible(true);
    press({128, 200});
    EXPECT_EQ(joystick->directionCode, JoyRight);
}

TEST_F(JoystickTest, ACancelledTouchCountsAsLifted) {
    Joystick* joystick = addJoystick(Joystick::kLobby);
    press({727, 205});
    press({75, 253});  // the engine cancels the first touch here, over the up arrow
    EXPECT_EQ(joystick->directionCode, JoyUp);
    // The test sends no touchUp for the button, so the jump can only have ended through the
    // cancelled touch.
    EXPECT_EQ(joystick->jumpCode, JoyNone);
}

TEST_F(JoystickTest, KeysSteerAndJumpWithoutVibrationOrSoundButTheBackKeysDoNotJump) {
    Joystick* joystick = addJoystick(Joystick::kLobby);
    // The rows form one continuous sequence: a key pressed in one row stays held until a later row
    // releases it, so their order matters.
    struct Step {
        bool down;
        int key;
        int direction;
        int jump;
        const char* log;  // the line it writes, if any
    };
    // Its character code is 120, the number expected in the log lines below. It stands for an
    // ordinary key that jumps.
    const int x = 'x';
    // Up is pressed while Right is held, so releasing Up must bring back JoyRight, not JoyNone. A
    // steering key writes a log line only on its release, while the other keys here write one both
    // ways.
    const Step steps[] = {
        {true, engine::keys::Left, JoyLeft, JoyNone, nullptr},
        {true, x, JoyLeft, JoyJump, "Key with keycode 120 pressed"},
        {false, x, JoyLeft, JoyNone, "Key with keycode 120 released"},
        {false, engine::keys::Left, JoyNone, JoyNone, "Key with keycode 1001 released"},
        {true, engine::keys::Right, JoyRight, JoyNone, nullptr},
        {true, engine::keys::Up, JoyUp, JoyNone, nullptr},
        {false, engine::keys::Up, JoyRight, JoyNone, "Key with keycode 1003 released"},
        {true, engine::keys::Back, JoyRight, JoyNone, "Key with keycode 1005 pressed"},
        {false, engine::keys::Back, JoyRight, JoyNone, "Key with keycode 1005 released"},
        {true, engine::keys::Backspace, JoyRight, JoyNone, "Key with keycode 8 pressed"},
        {false, engine::keys::Backspace, JoyRight, JoyNone, "Key with keycode 8 released"},
        {false, engine::keys::Right, JoyNone, JoyNone, "Key with keycode 1002 released"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << (s.down ? "down " : "up ") << s.key);
        // Emptied for each step, so the exact comparison below also fails on an unexpected extra
        // line.
        logLines.clear();
        s.down ? game.keyDown(s.key) : game.keyUp(s.key);
        game.runFrames(1);
        EXPECT_EQ(joystick->directionCode, s.direction);
        EXPECT_EQ(joystick->jumpCode, s.jump);
        EXPECT_EQ(logLines, s.log ? std::vector<std::string>{s.log} : std::vector<std::string>{});
    }
    EXPECT_TRUE(vibrations().empty());
    EXPECT_TRUE(audio->calls().empty());
}

TEST_F(JoystickTest, ActionKeysPressTheShownButtonAsAFingerWould) {
    struct Case {
        const char* what;
        int layout;
        bool eatButtonShown;
        bool padShown;
        int key;
        int direction;  // while held
        int jump;
        bool sounds;
        int directionAfter;  // once let go
    };
    // In the kitchen, a shown eat button takes the action key over from the jump button: Space
    // then gives JoyAction with no jump and no sound, and the code stays after the release. With
    // no button, or with the whole pad hidden, the key does nothing.
    const Case cases[] = {
        {"bathroom jump button", Joystick::kBathroom, false, true, engine::keys::Space, JoyAction,
         JoyNone, true, JoyNone},
        {"lobby jump button", Joystick::kLobby, false, true, engine::keys::Enter, JoyNone, JoyJump,
         true, JoyNone},
        {"kitchen jump button", Joystick::kKitchen, false, true, engine::keys::PadSouth, JoyNone,
         JoyJump, true, JoyNone},
        {"kitchen eat button, kept like a finger lifted off the pad", Joystick::kKitchen, true,
         true, engine::keys::Space, JoyAction, JoyNone, false, JoyAction},
        {"the hub has no button", Joystick::kFourArrows, false, true, engine::keys::Space, JoyNone,
         JoyNone, false, JoyNone},
        {"a hidden pad", Joystick::kLobby, false, false, engine::keys::Space, JoyNone, JoyNone,
         false, JoyNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Joystick* joystick = addJoystick(c.layout);
        if (c.eatButtonShown) joystick->setStickVisible();
        joystick->setVisible(c.padShown);
        audio->clear();
        // The audio list is cleared for each case but the vibrations are not, so they are judged
        // by how much the list grows.
        size_t vibrationsBefore = vibrations().size();
        game.keyDown(c.key);
        game.runFrames(1);
        EXPECT_EQ(joystick->directionCode, c.direction);
        EXPECT_EQ(joystick->jumpCode, c.jump);
        // A button was reached if either code is set, and that must add exactly one vibration,
        // even for the silent eat button.
        bool pressed = c.direction != JoyNone || c.jump != JoyNone;
        EXPECT_EQ(vibrations().size(), vibrationsBefore + (pressed ? 1 : 0));
        EXPECT_EQ(effectsStarted(),
                  c.sounds ? std::vector<std::string>{"jump.ogg"} : std::vector<std::string>{});
        game.keyUp(c.key);
        game.runFrames(1);
        EXPECT_EQ(joystick->directionCode, c.directionAfter);
        EXPECT_EQ(joystick->jumpCode, JoyNone);
        root->removeAllChildren();
        game.runFrames(1);
    }
}

TEST_F(JoystickTest, TheTouchAndTheKeysLetGoOnlyOfWhatTheyHold) {
    Joystick* joystick = addJoystick(Joystick::kBathroom);
    // A tap anywhere (the pause button, say) while walking by keyboard.
    game.keyDown(engine::keys::Right);
    // This layout clears the direction on a lift anywhere, as the lifting test shows. Here the
    // direction belongs to the key, so the tap must not take it away.
    press({400, 400});
    lift({400, 400});
    EXPECT_EQ(joystick->directionCode, JoyRight);
    // The jump button pressed over the held key, then let go: the key walks on.
    press({727, 205});
    // The newest press wins while both are held, and the older one is remembered underneath it.
    EXPECT_EQ(joystick->directionCode, JoyAction);
    lift({727, 205});
    EXPECT_EQ(joystick->directionCode, JoyRight);
    game.keyUp(engine::keys::Right);
    game.runFrames(1);
    EXPECT_EQ(joystick->directionCode, JoyNone);

    // The other way round: a key let go hands back to the finger still down.
    press({22, 200});
    // The finger still holds the left arrow, so the key only covers JoyLeft until it is released.
    game.keyDown(engine::keys::Right);
    game.runFrames(1);
    EXPECT_EQ(joystick->directionCode, JoyRight);
    game.keyUp(engine::keys::Right);
    game.runFrames(1);
    EXPECT_EQ(joystick->directionCode, JoyLeft);
    lift({22, 200});
    EXPECT_EQ(joystick->directionCode, JoyNone);

    // Two jump sources: letting go of one keeps the jump the other holds.
    Joystick* lobby = addJoystick(Joystick::kLobby);
    // The bathroom pad is still under root at this point; the checks below read the lobby pad
    // alone.
    game.keyDown('x');
    press({727, 205});
    lift({727, 205});
    // The finger has gone, but the key still holds the jump, so the code has to stay until that
    // key is released too.
    EXPECT_EQ(lobby->jumpCode, JoyJump);
    game.keyUp('x');
    game.runFrames(1);
    EXPECT_EQ(lobby->jumpCode, JoyNone);
}

TEST_F(JoystickTest, APressLetGoWithinOneFrameReachesTheHandOverOnce) {
    Joystick* bathroom = addJoystick(Joystick::kBathroom);
    // Both events are sent before any frame runs, so a host that read directionCode once per frame
    // would miss the press altogether.
    game.touchDown(727, 205);
    game.touchUp(727, 205);
    game.runFrames(1);
    EXPECT_EQ(bathroom->directionCode, JoyNone);
    // The first call hands over the remembered press and uses it up, so the second one gives
    // JoyNone.
    EXPECT_EQ(bathroom->takeFrameCodes().direction, JoyAction);
    EXPECT_EQ(bathroom->takeFrameCodes().direction, JoyNone);

    // A held press is handed over every frame it is held, and the same code after the hand-over.
    game.keyDown(engine::keys::Left);
    game.runFrames(1);
    // Nothing is used up while the key is held: two calls in a row both report JoyLeft.
    EXPECT_EQ(bathroom->takeFrameCodes().direction, JoyLeft);
    EXPECT_EQ(bathroom->takeFrameCodes().direction, JoyLeft);
    game.keyUp(engine::keys::Left);
    game.runFrames(1);
    // The held press was already handed over, so its release must not bring JoyLeft back for one
    // more call.
    EXPECT_EQ(bathroom->takeFrameCodes().direction, JoyNone);

    Joystick* lobby = addJoystick(Joystick::kLobby);
    // The jump code is remembered in the same way, here for a press that comes from an action key.
    game.keyDown(engine::keys::Space);
    game.keyUp(engine::keys::Space);
    game.runFrames(1);
    EXPECT_EQ(lobby->jumpCode, JoyNone);
    EXPECT_EQ(lobby->takeFrameCodes().jump, JoyJump);
    EXPECT_EQ(lobby->takeFrameCodes().jump, JoyNone);
}

TEST_F(JoystickTest, ActionButtonTurnsAndTheUpDownArrowsHide) {
    Joystick* kitchen = addJoystick(Joystick::kKitchen);
    // 1 turns the button by 180 degrees and 0 turns it back, so the argument acts as a switch and
    // not as an angle.
    kitchen->setRotated(1);
    EXPECT_EQ(kitchen->actionButton->rotation(), 180);
    kitchen->setRotated(0);
    EXPECT_EQ(kitchen->actionButton->rotation(), 0);
    kitchen->setVisibleUpDown(false);
    EXPECT_FALSE(kitchen->upArrow->isVisible());
    EXPECT_FALSE(kitchen->downArrow->isVisible());
    // The left arrow is checked as well, to show that the call hides just the vertical pair.
    EXPECT_TRUE(kitchen->leftArrow->isVisible());

    // Layouts without the button or the jump button take the calls harmlessly.
    Joystick* hub = addJoystick(Joystick::kFourArrows);
    hub->setStickVisible();
    hub->setRotated(1);
    hub->setJumpHide();
    // Both pointers stay null on this layout, so code that reaches for these buttons directly has
    // to check them first.
    EXPECT_EQ(hub->actionButton, nullptr);
    EXPECT_EQ(hub->jumpButton, nullptr);
}

TEST_F(JoystickTest, StartsWithNothingHeldAndDrawsAboveTheRoom) {
    Joystick* joystick = addJoystick(Joystick::kLobby);
    EXPECT_EQ(joystick->layoutKind, Joystick::kLobby);
    EXPECT_EQ(joystick->directionCode, JoyNone);
    EXPECT_EQ(joystick->jumpCode, JoyNone);
    EXPECT_EQ(joystick->basePad->globalDepth(), 20);
    for (engine::Picture* control :
         {joystick->rightArrow, joystick->upLeftZone, joystick->actionButton}) {
        // Two above the depth given to the pad, 20 + 2 = 22, so the controls are drawn over it and
        // not hidden behind.
        EXPECT_EQ(control->globalDepth(), 22);
    }
    // The diagonal zones are fully transparent yet answer touches, as the lobby table shows. They
    // are see-through, which is not the same as hidden with setVisible(false).
    EXPECT_EQ(joystick->upLeftZone->opacity(), 0);
}
