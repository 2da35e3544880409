/*
 * Feeds made-up touches and keys to the engine and checks who hears them and in what order. The
 * listeners built by the fixture write their name and the event into one shared journal, which is
 * then compared as a whole, so an extra or missing event fails too. Single touch and key calls
 * need a frame before anything can be checked, while a tap is checked right after the call.
 */
#include <gtest/gtest.h>

#include "TestNodes.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Menu.h"
#include "support/HeadlessGame.h"

using engine::Engine;

namespace {

struct Input : SceneFixture {
    // A listener node at `depth` that claims touches when `claims` and notes every event.
    JournalNode* listener(const std::string& name, float depth, bool claims, bool swallow = false) {
        // The root owns the node, and the callbacks keep a plain pointer to it, so they are valid
        // only while the node is in the tree.
        JournalNode* node = root->addChild(journalNode(name, journal));
        node->setGlobalDepth(depth);
        engine::TouchListener l;
        l.swallow = swallow;
        // The answer decides what follows: after false this listener hears no more of the touch.
        l.began = [node, claims](const engine::Touch&) {
            node->note("began");
            return claims;
        };
        l.moved = [node](const engine::Touch&) { node->note("moved"); };
        l.ended = [node](const engine::Touch&) { node->note("ended"); };
        l.cancelled = [node](const engine::Touch&) { node->note("cancelled"); };
        node->addTouchListener(l);
        return node;
    }
};

// "hud" was added first, but global depth 20 goes before 0. Both claim without swallowing, so each
// later event reaches both, again front to back.
TEST_F(Input, TheFrontMostListenerHearsFirstAndClaimingDoesNotSwallow) {
    listener("hud", 0, true);
    listener("joystick", 20, true);
    game.touchDown(50, 50);
    game.touchMove(60, 50);
    game.touchUp(60, 50);
    game.runFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"joystick.began", "hud.began", "joystick.moved",
                                                 "hud.moved", "joystick.ended", "hud.ended"}));
}

TEST_F(Input, OnlyClaimersHearTheRestOfATouch) {
    listener("picky", 5, false);
    listener("keen", 1, true);
    game.touchDown(1, 1);
    game.touchUp(1, 1);
    game.runFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"picky.began", "keen.began", "keen.ended"}));
}

// Swallowing works from the first event on: "room" would claim the touch, but is not even asked.
TEST_F(Input, ASwallowingClaimHidesTheTouchFromListenersBehind) {
    listener("menu", 10, true, true);
    listener("room", 0, true);
    game.tap(5, 5);
    EXPECT_EQ(journal, (std::vector<std::string>{"menu.began", "menu.ended"}));
}

// No touchUp comes between the two. The old touch is cancelled before the new one begins, so a
// listener never has two open at once here.
TEST_F(Input, ANewTouchCancelsOneThatNeverEnded) {
    listener("pad", 0, true);
    game.touchDown(1, 1);
    game.touchDown(2, 2);
    game.runFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"pad.began", "pad.cancelled", "pad.began"}));
}

TEST_F(Input, KeysReachEveryKeyListenerWithTheirCodes) {
    std::vector<int> pressed, released;
    engine::KeyListener keys;
    keys.pressed = [&pressed](int key) { pressed.push_back(key); };
    keys.released = [&released](int key) { released.push_back(key); };
    root->addKeyListener(keys);
    game.keyDown(engine::keys::Left);
    game.keyUp(engine::keys::Left);
    // Pressed and not let go, so it must appear among the pressed keys only.
    game.keyDown(engine::keys::Back);
    game.runFrames(1);
    EXPECT_EQ(pressed, (std::vector<int>{engine::keys::Left, engine::keys::Back}));
    EXPECT_EQ(released, (std::vector<int>{engine::keys::Left}));
}

TEST_F(Input, MenuItemsCallBackOnATapThatEndsOnThem) {
    auto menu = engine::Menu::create();
    // With the menu at the origin, the items' positions are also screen positions.
    menu->setPosition(0, 0);
    int taps = 0;
    auto item = engine::MenuItemPicture::create(engine::Picture::createEmpty(), nullptr,
                                                [&taps](engine::MenuItem*) { ++taps; });
    // The empty picture gives nothing to hit, so the area for taps is set by hand.
    item->setContentSize({100, 50});
    item->setPosition(200, 200);  // covers 150..250 x 175..225
    engine::MenuItem* raw = menu->addItem(std::move(item));
    engine::Menu* menuNode = root->addChild(std::move(menu));

    game.tap(210, 210);
    EXPECT_EQ(taps, 1);
    game.touchDown(210, 210);
    // The touch began on the item, but the place where it ends decides, so the count stays at 1.
    game.touchUp(400, 400);  // lifted elsewhere
    game.runFrames(1);
    EXPECT_EQ(taps, 1);
    raw->setVisible(false);
    game.tap(210, 210);
    EXPECT_EQ(taps, 1);
    // Shown again, so that the hidden menu is the only thing that can stop the last tap.
    raw->setVisible(true);
    menuNode->setVisible(false);
    game.tap(210, 210);
    EXPECT_EQ(taps, 1);
}

TEST_F(Input, AToggleCyclesItsStatesBeforeCallingBack) {
    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    std::vector<int> states;
    std::vector<std::unique_ptr<engine::MenuItem>> items;
    for (int i = 0; i < 2; ++i) {
        auto state =
            engine::MenuItemPicture::create(engine::Picture::createEmpty(), nullptr, nullptr);
        state->setContentSize({40, 40});
        items.push_back(std::move(state));
    }
    // The callback reads the index after the change. Starting from 0, the first tap reports 1 and
    // the second wraps round to 0.
    auto toggle = engine::MenuItemToggle::create(
        [&states](engine::MenuItem* item) {
            states.push_back(static_cast<engine::MenuItemToggle*>(item)->selectedIndex());
        },
        std::move(items));
    toggle->setContentSize({40, 40});
    toggle->setPosition(100, 100);
    menu->addItem(std::move(toggle));
    root->addChild(std::move(menu));
    game.tap(100, 100);
    game.tap(100, 100);
    EXPECT_EQ(states, (std::vector<int>{1, 0}));
}

}  // namespace
