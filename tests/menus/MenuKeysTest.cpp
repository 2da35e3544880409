// The menus played without a mouse: the keyboard's and the gamepad's focus, Enter and the back
// keys.

#include <gtest/gtest.h>

#include <functional>

#include "engine/EditBox.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "menus/MenuRun.h"
#include "support/Probe.h"

namespace {

using engine::pad::Button;

// The focus is read from the engine singleton, so no game has to be passed in. Null means that no
// focus is showing, which the tests below check for directly.
engine::MenuItem* focused() {
    return engine::Engine::instance().keyFocus().focusedItem();
}

// The first check keeps two nulls from counting as a match: with no focus showing and no such
// picture on screen, the comparison alone would be true.
bool focusOn(const HeadlessGame& game, const char* picture) {
    return focused() && focused() == probe::pictureButton(game, picture);
}

// One way of pressing the keys a menu answers to.
struct Device {
    // Printed through SCOPED_TRACE, so a failed check in a loop over the devices tells which one
    // was in use.
    const char* name;
    // Each function presses and releases its key and runs the frames for it, so a test can look at
    // the menu straight after the call.
    std::function<void(HeadlessGame&)> down, ok, back;
};

// One frame runs with the key held and one after its release. The menu therefore sees both as
// separate events, and a second press of the same key counts as a new one.
void press(HeadlessGame& game, int key) {
    game.keyDown(key);
    game.runFrames(1);
    game.keyUp(key);
    game.runFrames(1);
}

void press(HeadlessGame& game, Button button) {
    game.padDown(button);
    game.runFrames(1);
    game.padUp(button);
    game.runFrames(1);
}

// Lambdas wrap the calls because press is overloaded on key codes and pad buttons. The entries
// follow the order of the Device fields: down, ok, back.
const Device kDevices[] = {
    {"keyboard", [](HeadlessGame& g) { press(g, engine::keys::Down); },
     [](HeadlessGame& g) { press(g, engine::keys::Enter); },
     [](HeadlessGame& g) { press(g, engine::keys::Back); }},
    {"gamepad", [](HeadlessGame& g) { press(g, Button::DpadDown); },
     [](HeadlessGame& g) { press(g, Button::South); },
     [](HeadlessGame& g) { press(g, Button::East); }},
};

TEST(MenuKeys, PlayATypedNameAndOkLeadIntoTheGame) {
    // Each device gets its own MenuRun inside the loop, so the gamepad's turn starts again from a
    // main menu without a focus.
    for (const Device& device : kDevices) {
        SCOPED_TRACE(device.name);
        MenuRun run;
        run.start("MainMenu");
        EXPECT_EQ(focused(), nullptr) << "no focus until a key is used";

        device.down(run.game);  // the first press shows where the focus is
        EXPECT_TRUE(focusOn(run.game, "play.png"));
        device.ok(run.game);
        auto boxes = probe::shown<engine::EditBox>(run.game);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0]->hasFocus()) << "the name is typed at once";

        // "Nib" loses its last letter to Backspace and then gains "bo", which gives "Nibo". If
        // Backspace left the screen here, as it does outside the field, the name could not be
        // finished.
        run.game.type("Nib");
        press(run.game, engine::keys::Backspace);  // in the field it takes a letter back
        run.game.type("bo");
        run.game.runFrames(1);
        EXPECT_EQ(boxes[0]->text(), "Nibo");
        // The focus is on Ok although the edit box takes the typing, so the next ok press confirms
        // the name without any arrow key.
        EXPECT_EQ(focused(), probe::textButton(run.game, "Ok"));
        device.ok(run.game);
        EXPECT_EQ(run.settings().getString("CurrentUser", "none"), "Nibo");
        EXPECT_TRUE(run.game.runUntilScene("RatHome", 2.5));
    }
}

TEST(MenuKeys, EnterIsOkWhileTypingAndTheArrowsReachSkip) {
    MenuRun run;
    run.start("MainMenu");
    probe::tap(run.game, probe::pictureButton(run.game, "play.png"));
    EXPECT_EQ(focused(), nullptr) << "the mouse shows no focus";
    run.game.type("Mousy");
    // No focus is showing at this point, so Enter has to confirm the typed name by itself.
    press(run.game, engine::keys::Enter);
    EXPECT_EQ(run.settings().getString("CurrentUser", "none"), "Mousy");

    MenuRun again;
    again.start("MainMenu");
    probe::tap(again.game, probe::pictureButton(again.game, "play.png"));
    press(again.game, engine::keys::Right);  // shows the focus on Ok
    // With the focus now visible on Ok, this second press is the one that moves it, to Skip.
    press(again.game, engine::keys::Right);
    EXPECT_EQ(focused(), probe::textButton(again.game, "Skip"));
    press(again.game, engine::keys::Enter);
    // The fallback is "none", so reading "Daduvo" proves that Skip stored a name and did not just
    // leave the key unset.
    EXPECT_EQ(again.settings().getString("CurrentUser", "none"), "Daduvo");
}

TEST(MenuKeys, TheArrowsWalkTheMainScreenAndTheBackKeysLeaveEverySubScreen) {
    for (const Device& device : kDevices) {
        SCOPED_TRACE(device.name);
        MenuRun run;
        run.start("MainMenu");
        device.down(run.game);
        // The first press only shows the focus, on play; the second moves it one item down, to
        // options.
        device.down(run.game);
        EXPECT_TRUE(focusOn(run.game, "options.png"));
        device.ok(run.game);
        EXPECT_TRUE(probe::showsText(run.game, "Game Sounds"));
        EXPECT_EQ(focused(), probe::textButton(run.game, "Help")) << "the new screen's first item";
        device.back(run.game);
        EXPECT_FALSE(probe::showsText(run.game, "Game Sounds"));
        EXPECT_TRUE(probe::pictureButton(run.game, "play.png"));
        EXPECT_TRUE(focusOn(run.game, "options.png")) << "back where the screen was opened";

        // The focus came back to options, so a single press reaches credits. Had it been hidden or
        // reset, this step would land elsewhere.
        device.down(run.game);
        EXPECT_TRUE(focusOn(run.game, "credits.png"));
        device.ok(run.game);
        EXPECT_TRUE(probe::pictureButton(run.game, "BackButton.png"));
        device.back(run.game);
        EXPECT_FALSE(probe::pictureButton(run.game, "BackButton.png"));
        device.back(run.game);  // nothing to go back to on the main screen
        EXPECT_TRUE(probe::pictureButton(run.game, "play.png"));
        EXPECT_EQ(run.game.runningSceneName(), "MainMenu");
    }
}

TEST(MenuKeys, BackspaceGoesBackOutsideTheNameField) {
    MenuRun run;
    run.start("MainMenu");
    // Options is opened with a tap, so the back key has to work even when no focus has been shown.
    probe::tap(run.game, probe::pictureButton(run.game, "options.png"));
    press(run.game, engine::keys::Backspace);
    EXPECT_FALSE(probe::showsText(run.game, "Game Sounds"));
    EXPECT_TRUE(probe::pictureButton(run.game, "play.png"));
}

TEST(MenuKeys, ATouchHidesTheFocusAndPicturesWithoutActionAreSkipped) {
    MenuRun run;
    run.start("MainMenu");
    press(run.game, engine::keys::Down);
    ASSERT_NE(focused(), nullptr);
    run.game.touchDown(790, 10);  // on nothing
    run.game.runFrames(1);
    run.game.touchUp(790, 10);
    run.game.runFrames(1);
    EXPECT_EQ(focused(), nullptr);

    // The help screen's pictures are buttons that do nothing: the focus never lands on them.
    probe::tap(run.game, probe::pictureButton(run.game, "options.png"));
    probe::tap(run.game, probe::textButton(run.game, "Help"));
    // The taps left no focus showing, so one press brings it up before the walk begins.
    press(run.game, engine::keys::Up);
    // Six presses go down (i = 0 to 5) and six go up (i = 6 to 11), so items without an action are
    // passed over in both directions.
    for (int i = 0; i < 12; ++i) {
        press(run.game, i < 6 ? engine::keys::Down : engine::keys::Up);
        ASSERT_NE(focused(), nullptr);
        EXPECT_TRUE(focused()->hasAction());
    }
}

}  // namespace
