#include <climits>

#include "controls/ControlsFixture.h"
#include "controls/Joystick.h"
#include "engine/Input.h"

namespace {

// Every key code a keyboard, a gamepad or a script can send: the game's named keys, the
// printable range, platform codes with bit 30 (F1, Home) and codes no device sends.
std::vector<int> everyKey() {
    std::vector<int> keys = {engine::keys::Left,  engine::keys::Right,    engine::keys::Up,
                             engine::keys::Down,  engine::keys::Back,     engine::keys::Space,
                             engine::keys::Enter, engine::keys::Backspace};
    for (int code = 0; code < 512; ++code) keys.push_back(code);
    for (int code : {(1 << 30) + 58, (1 << 30) + 74, 1000, 1006, -1, INT_MIN, INT_MAX})
        keys.push_back(code);
    return keys;
}

class JoystickKeys : public ControlsFixture {};

TEST_F(JoystickKeys, EveryKeyPressedAndReleasedOnEveryLayoutLeavesNothingHeld) {
    const int layouts[] = {Joystick::kKitchen,
                           Joystick::kBathroom,
                           Joystick::kLobby,
                           Joystick::kLeftRight,
                           Joystick::kFourArrows,
                           0,
                           7};
    for (int layout : layouts) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        auto made = Joystick::create();
        ASSERT_NE(made, nullptr);
        made->init(layout);
        made->setPosition(made->contentSize().width * 0.5f, 200);
        Joystick* joystick = root->addChild(std::move(made));
        for (int key : everyKey()) {
            game.keyDown(key);
            game.runFrames(1);
            game.keyUp(key);
            game.runFrames(1);
            ASSERT_EQ(joystick->directionCode, JoyNone) << "key " << key;
            ASSERT_EQ(joystick->jumpCode, JoyNone) << "key " << key;
        }
        // All at once, let go in the opposite order.
        std::vector<int> keys = everyKey();
        for (int key : keys) game.keyDown(key);
        game.runFrames(1);
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) game.keyUp(*key);
        game.runFrames(1);
        EXPECT_EQ(joystick->directionCode, JoyNone);
        EXPECT_EQ(joystick->jumpCode, JoyNone);
        joystick->removeFromParent();
        game.runFrames(1);
    }
}

// The same in the rooms that carry a pad today, with their hosts reading it every frame.
TEST(JoystickKeysInRooms, EveryKeyPressedAndReleasedKeepsTheRoomRunning) {
    for (const char* scene : {"BathR1", "BathR3", "ControlsTestRoom"}) {
        SCOPED_TRACE(scene);
        HeadlessGame game;
        game.start(scene);
        game.runFrames(1);
        for (int key : everyKey()) {
            // The back key pauses and the action keys play the room (out of the pipe, into the
            // pot), as they should.
            if (key == engine::keys::Back || engine::keys::isAction(key)) continue;
            game.keyDown(key);
            game.runFrames(1);
            game.keyUp(key);
            game.runFrames(1);
        }
        EXPECT_EQ(game.runningSceneName(), scene);
    }
}

}  // namespace
