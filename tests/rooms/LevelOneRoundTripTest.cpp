// Level 1 played through as a player does it, in one run and with the keyboard only: from the hub
// into the bathroom, across the lobby, up to the kitchen's cheese, all the way back, down the
// toilet, and the hub lets the rat into level 2.

#include "KitchenPlay.h"

#include "app/MapHome.h"
#include "controls/GUILayer.h"
#include "rooms/BathroomHost.h"
#include "rooms/LobbyHost.h"
#include "story/HubWorld.h"
#include "story/Level1.h"

namespace {

using engine::keys::Down;
using engine::keys::Left;
using engine::keys::Right;
using engine::keys::Space;
using engine::keys::Up;

struct LevelOneRoundTrip : KitchenPlay {
    void pressSpace() {
        game.keyDown(Space);
        game.runFrames(2);
        game.keyUp(Space);
        game.runFrames(1);
    }
    // Holds `key` until the scene `name` runs.
    bool holdInto(int key, const char* name, double seconds) {
        game.keyDown(key);
        bool reached = game.runUntilScene(name, seconds);
        game.keyUp(key);
        game.runFrames(1);
        return reached;
    }
};

TEST_F(LevelOneRoundTrip, FromTheHubToTheCheeseAndBackDownTheToiletOpensLevelTwo) {
    game.start(SceneName::kHub);
    ASSERT_TRUE(holdInto(Right, SceneName::kRoomEntry, 10)) << "the level-1 opening";
    ASSERT_TRUE(game.runUntilScene(SceneName::bathroomHost(1), 8));
    EXPECT_EQ(StaticInfo::GlobalTotalTime, StaticInfo::LevelTimer1);

    // The bathroom: out of the pipe and through the door.
    auto* bathroom = game.running<BathroomHost>();
    ASSERT_NE(bathroom, nullptr);
    game.runFrames(5);
    pressSpace();
    ASSERT_TRUE(runUntil([bathroom] { return bathroom->room()->rat.ratPhase == 4; }, 5));
    ASSERT_TRUE(holdInto(Right, SceneName::lobbyHost(1), 20));

    // The lobby: round to the kitchen door.
    auto* lobby = game.running<LobbyHost>();
    ASSERT_NE(lobby, nullptr);
    auto lobbyRat = [&lobby] { return lobby->room()->rat.ratBody->GetPosition(); };
    ASSERT_TRUE(holdUntil(Right, [&] { return lobbyRat().x >= 26; }));
    ASSERT_TRUE(holdUntil(Up, [&] { return lobbyRat().y >= -13; }));
    ASSERT_TRUE(holdInto(Right, SceneName::kitchenHost(1), 15));

    // The kitchen: up the pole, the cheese, down again and out by the doorway.
    ASSERT_NE(host(), nullptr);
    ASSERT_TRUE(holdUntil(
        Right, [this] { return room().nearClimb; }, 10));
    pressAction();
    game.keyDown(Up);
    ASSERT_TRUE(runUntil([this] { return room().arrivedOnTop && !room().slideRight; }, 8));
    game.keyUp(Up);
    game.runFrames(2);
    walkToPlate();
    ASSERT_TRUE(room().cheeseEaten);
    const int score = StaticInfo::Score;
    EXPECT_GT(score, 0);
    EXPECT_TRUE(MapHome::Level1Unlocked);
    ASSERT_TRUE(runUntil([this] { return !room().armCheese->isVisible(); }, 3));
    walkBackToPole();
    pressAction();
    game.keyDown(Down);
    ASSERT_TRUE(runUntil([this] { return room().arrivedBelow && !room().slideLeft; }, 10));
    game.keyUp(Down);
    ASSERT_TRUE(runUntil([this] { return room().onLowerLevel; }, 1));
    ASSERT_TRUE(holdInto(Left, SceneName::lobbyHost(1), 10));

    // The lobby again, from its kitchen door back to the bathroom's.
    lobby = game.running<LobbyHost>();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(holdUntil(Down, [&] { return lobbyRat().y <= -16.5; }));
    ASSERT_TRUE(holdInto(Left, SceneName::bathroomHost(1), 20));

    // The bathroom from its lobby door: left to the pot and down the toilet.
    bathroom = game.running<BathroomHost>();
    ASSERT_NE(bathroom, nullptr);
    for (const char* tick : {Countdown::kMainTick, Countdown::kCarriedTick})
        EXPECT_FALSE(bathroom->hud->isScheduled(tick)) << "a settled level runs no countdown";
    game.keyDown(Left);
    ASSERT_TRUE(runUntil([bathroom] { return bathroom->room()->rat.ratPhase == 3; }, 10));
    game.keyUp(Left);
    game.runFrames(2);
    pressSpace();
    ASSERT_TRUE(game.runUntilScene(SceneName::kHub, 12));
    EXPECT_EQ(StaticInfo::fromWhere, EntryRoute::HubFromLevel1);
    EXPECT_EQ(StaticInfo::Score, score);
    EXPECT_EQ(StaticInfo::livesLeft, 2);

    // The hub takes the rat into level 2 now.
    game.runFrames(1);
    auto* hub = game.running<Level1>();
    ASSERT_NE(hub, nullptr);
    game.keyDown(Left);
    ASSERT_TRUE(runUntil([hub] { return hub->hubWorld->entering; }, 30))
        << "rat at " << hub->hubWorld->ratBody->GetPosition().x;
    game.keyUp(Left);
    EXPECT_EQ(StaticInfo::whichLevelToLoad, 2);
    EXPECT_TRUE(game.runUntilScene(SceneName::bathroomHost(2), 12));
}

}  // namespace
