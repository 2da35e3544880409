#include "LobbyPlay.h"

#include "app/MapHome.h"
#include "engine/Armature.h"
#include "rooms/BathroomHost.h"

namespace {

using engine::keys::Left;
using engine::keys::Right;
using engine::keys::Space;

constexpr float kLeftHalf = LobbyRoom::kLeftHalfX;
constexpr float kRightHalf = LobbyRoom::kRightHalfX;

// How each level's lobby is left: the fades of its two exits (0: at once).
struct Exits {
    int level;
    float bathroomFade;
    float kitchenFade;
};
constexpr Exits kExits[] = {{1, 0, 0}, {2, 2, 2}, {3, 2, 2}, {4, 0, 2},
                            {5, 0, 2}, {6, 0, 2}, {7, 0, 2}, {8, 0, 2}};

// The frames a scene change takes to show: the next frame at once, about two seconds faded.
void expectSceneAfter(HeadlessGame& game, const char* scene, float fade) {
    if (fade > 0) {
        game.runFrames(50);
        EXPECT_NE(game.runningSceneName(), scene) << "the fade is still going out";
    }
    EXPECT_TRUE(game.runUntilScene(scene, fade + 1)) << "at " << game.runningSceneName();
}

TEST_F(LobbyPlay, FromTheBathroomDoorAcrossTheMiddleToTheKitchenDoor) {
    for (const Exits& level : kExits) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        engine::Engine::instance().reset();
        if (level.level < 8) {
            // Back from the lobby, the bathroom's rat stands by its door: a few steps right.
            StaticInfo::resetAll();
            StaticInfo::fromWhere = EntryRoute::FromLobbyToBathroom;
            StaticInfo::GlobalTotalTime = 120;
            StaticInfo::GlobalTimer = 90;
            game.start(SceneName::bathroomHost(level.level));
            game.keyDown(Right);
            ASSERT_TRUE(game.runUntilScene(SceneName::lobbyHost(level.level), 10));
            game.keyUp(Right);
            game.runFrames(1);
            EXPECT_EQ(StaticInfo::fromWhere, EntryRoute::FromBathroomDoor);
        } else {
            start(8);  // the level-8 bathroom door leads to the kitchen; its lobby is reached back
        }
        ASSERT_NE(host(), nullptr);
        EXPECT_NEAR(ratAt().x, -15.5, 0.05);
        EXPECT_NEAR(ratAt().y, -16.5, 0.05);
        EXPECT_TRUE(rat().arms.armRight->isVisible());
        EXPECT_FLOAT_EQ(room().position().x, kLeftHalf);

        const int seconds = StaticInfo::GlobalTimer;
        game.runSeconds(2.05);
        EXPECT_EQ(StaticInfo::GlobalTimer, seconds - 2) << "the level's countdown goes on";

        // The camera flips to the other half at once, the frame after the rat passes x 18.
        game.keyDown(Right);
        ASSERT_TRUE(runUntil([this] { return ratAt().x > LobbyRoom::kCameraSwitchX; }, 15));
        EXPECT_FLOAT_EQ(room().position().x, kLeftHalf);
        game.runFrames(1);
        EXPECT_FLOAT_EQ(room().position().x, kRightHalf);
        game.keyUp(Right);
        ASSERT_TRUE(holdUntil(Left, [this] { return ratAt().x < LobbyRoom::kCameraSwitchX; }));
        EXPECT_FLOAT_EQ(room().position().x, kLeftHalf);

        walkToTheKitchenDoor();
        ASSERT_TRUE(runUntil([this] { return room().kitchenExitStarted; }, 15))
            << "x " << ratAt().x << " y " << ratAt().y;
        EXPECT_FALSE(room().trapHit) << "the way round the traps";
        expectSceneAfter(game, SceneName::kitchenHost(level.level), level.kitchenFade);
        game.keyUp(Right);
    }
}

TEST_F(LobbyPlay, TheBathroomSideDoorLeadsBackOnlyWhenWalkedIntoFacingLeft) {
    for (const Exits& level : kExits) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        StaticInfo::resetAll();
        start(level.level);
        // Walking right out of the doorway, or jumping into it, leaves nothing.
        rat().teleport({-19.6f, -16.5f});
        ASSERT_TRUE(holdUntil(Right, [this] { return ratAt().x > -15; }));
        game.keyDown(Left);
        game.keyDown(Space);
        game.runFrames(3);  // the host hands the press over; the room jumps on the next frame
        game.keyUp(Space);
        game.keyUp(Left);
        EXPECT_TRUE(rat().jumping);
        EXPECT_EQ(rat().facing, TopDownRat::kLeft);
        ASSERT_TRUE(runUntil([this] { return !rat().jumping; }, 5));
        game.runSeconds(1);
        EXPECT_FALSE(room().goBathroom);
        EXPECT_EQ(game.runningSceneName(), SceneName::lobbyHost(level.level));

        rat().teleport({-15.5f, -16.5f});
        game.runFrames(1);
        ASSERT_TRUE(holdUntil(
            Left, [this] { return room().exitStarted; }, 5));
        EXPECT_EQ(StaticInfo::fromWhere, EntryRoute::FromLobbyToBathroom);
        expectSceneAfter(game, SceneName::bathroomHost(level.level), level.bathroomFade);
        auto* bathroom = game.running<BathroomHost>();
        ASSERT_NE(bathroom, nullptr);
        const b2Vec2 spot = bathroom->room()->rat.ratBody->GetPosition();
        EXPECT_NEAR(spot.x, BathroomRoom::kLobbyDoor.x, 0.05) << "at the lobby-side door";
        EXPECT_NEAR(spot.y, BathroomRoom::kLobbyDoor.y, 0.05);
    }
}

TEST_F(LobbyPlay, FromTheKitchenTheRatStandsByTheKitchenDoorFacingLeft) {
    for (int level = 1; level <= 8; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        StaticInfo::fromWhere = EntryRoute::FromKitchenToLobby;
        start(level);
        EXPECT_EQ(StaticInfo::fromWhere, EntryRoute::FromBathroomDoor);
        EXPECT_NEAR(ratAt().x, LobbyRoom::kFromKitchen.x, 1e-3);
        EXPECT_NEAR(ratAt().y, LobbyRoom::kFromKitchen.y, 1e-3);
        EXPECT_TRUE(rat().arms.armLeft->isVisible());
        EXPECT_FALSE(rat().arms.armRight->isVisible());
        EXPECT_FLOAT_EQ(room().position().x, kRightHalf);
        // Standing there leads nowhere, and the jump's idle loop does not add a second rat.
        game.runSeconds(2);
        EXPECT_EQ(game.runningSceneName(), SceneName::lobbyHost(level));
        EXPECT_TRUE(rat().arms.armLeft->isVisible());
        EXPECT_FALSE(rat().arms.armRight->isVisible());
    }
}

TEST_F(LobbyPlay, HoldingJumpJumpsOnceAndAFreshPressJumpsAgain) {
    start(1);
    game.keyDown(Space);
    game.runFrames(1);
    ASSERT_TRUE(runUntil([this] { return rat().jumping; }, 0.2));
    ASSERT_TRUE(runUntil([this] { return !rat().jumping; }, 5));
    game.runSeconds(1);
    EXPECT_FALSE(rat().jumping) << "a held button is one jump";
    game.keyUp(Space);
    game.runFrames(2);
    game.keyDown(Space);
    EXPECT_TRUE(runUntil([this] { return rat().jumping; }, 0.2));
    game.keyUp(Space);
}

}  // namespace
