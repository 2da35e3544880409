/*
 * Drives kitchen 8 with simulated keys and checks where the rat is put for each entry route, which
 * scene each way out leads to, and how hops differ from the arc jump. Each test goes through
 * start(), which resets the engine and writes the StaticInfo globals before the scene opens. After
 * that the tests hold keys, advance frames and read the live room, the rat's body and the globals.
 */
#include <gtest/gtest.h>

#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "controls/GUILayer.h"
#include "engine/Armature.h"
#include "engine/Engine.h"
#include "rooms/BathroomHost.h"
#include "rooms/BathroomRoom.h"
#include "rooms/KitchenScene8.h"
#include "support/PlayFixture.h"

namespace {

using engine::keys::Down;
using engine::keys::Left;
using engine::keys::Right;
using engine::keys::Space;
using engine::keys::Up;

// Plays kitchen 8 through its host with the arrow keys and the jump key.
struct Kitchen8Play : PlayFixture<KitchenScene8> {
    Kitchen8& room() const { return *host()->room(); }
    b2Vec2 ratAt() const { return room().rat.ratBody->GetPosition(); }

    // The globals are written before the scene is started, because the entry route and the cheese
    // number together decide where the rat appears.
    void start(int fromWhere, int whichCheese) {
        engine::Engine::instance().reset();
        StaticInfo::fromWhere = fromWhere;
        StaticInfo::whichCheese = whichCheese;
        StaticInfo::whichShowing = 5;
        // The total and the remaining time are equal, so the countdown begins with nothing used
        // up.
        StaticInfo::GlobalTotalTime = StaticInfo::GlobalTimer = 300;
        game.start(SceneName::kitchenHost(8));
        ASSERT_NE(host(), nullptr);
        ASSERT_TRUE(room().isLive());
        game.runFrames(1);
    }
};

TEST_F(Kitchen8Play, FromTheBathroomDoorTheTableOpensTheTableRoomAtAnyTouch) {
    start(EntryRoute::FromBathroomDoor, -1);
    EXPECT_NEAR(ratAt().x, -33.0f, 1e-3) << "where the scene puts it";
    EXPECT_FLOAT_EQ(room().position().x, 378) << "the floor lies left of the camera line";
    EXPECT_TRUE(host()->hud->isScheduled(Countdown::kMainTick)) << "the story's countdown";
    ASSERT_TRUE(holdUntil(
        Right, [this] { return room().tableLeaving; }, 8));
    // Going to the table leaves the entry route alone, while the doorway in the next test rewrites
    // it.
    EXPECT_EQ(StaticInfo::fromWhere, EntryRoute::FromBathroomDoor) << "left as it was";
    EXPECT_TRUE(game.runUntilScene(SceneName::kKitchenTable, 3));
}

TEST_F(Kitchen8Play,
       BackFromTheTableTheRatStandsBesideItFacingLeftAndTheDoorwayLeadsStraightIntoBathroom8) {
    // This route with cheese 5 puts the rat at kFromTable; the same route with cheese 0, tested
    // further down, leaves it at x -33.
    start(EntryRoute::Handover, 5);
    EXPECT_NEAR(ratAt().x, Kitchen8::kFromTable.x, 1e-3);
    EXPECT_NEAR(ratAt().y, Kitchen8::kFromTable.y, 1e-3);
    EXPECT_TRUE(room().rat.arms.armLeft->isVisible());
    EXPECT_FALSE(room().rat.arms.armRight->isVisible());
    // The rat must not overlap the table's contact here, or it would be sent straight back to the
    // table room; 30 frames give such a contact time to show.
    game.runFrames(30);
    EXPECT_FALSE(room().tableGoTouch) << "clear of the table";

    game.keyDown(Left);
    ASSERT_TRUE(runUntil([this] { return room().leaving; }, 8)) << "x " << ratAt().x;
    EXPECT_EQ(StaticInfo::fromWhere, EntryRoute::FromLobbyToBathroom);
    // Two frames are all the scene change is given, which is what proves that there is no fade.
    // Left stays down across the change.
    game.runFrames(2);
    game.keyUp(Left);
    EXPECT_EQ(game.runningSceneName(), SceneName::bathroomHost(8)) << "at once, no fade";
    auto* bathroom = game.running<BathroomHost>();
    ASSERT_NE(bathroom, nullptr);
    EXPECT_NEAR(bathroom->room()->rat.ratBody->GetPosition().x, BathroomRoom::kLobbyDoor.x, 0.5)
        << "back at its door";
}

TEST_F(Kitchen8Play, AnEarlierRouteWithNoCheeseKeepsTheRatWhereTheSceneHasIt) {
    start(EntryRoute::Handover, 0);
    EXPECT_NEAR(ratAt().x, -33.0f, 1e-3);
    EXPECT_TRUE(room().rat.arms.armRight->isVisible());
}

// Kitchen 8's jumps: the hops go higher than the other kitchens', the arc as everywhere.
TEST_F(Kitchen8Play, HopsUpAndDownAndTheArcWithNothingHeld) {
    struct Hop {
        int key;
        float speed;
    };
    // Each round starts the room afresh, so the first hop's speed cannot carry over into the
    // second. kHopDown is a magnitude and is negated because y grows upwards.
    for (const Hop& hop : {Hop{Up, Kitchen8::kHopUp}, Hop{Down, -Kitchen8::kHopDown}}) {
        start(EntryRoute::FromBathroomDoor, -1);
        // The direction goes down before Space, so it is already held when the jump is read; Space
        // with no direction gives the arc tested below.
        game.keyDown(hop.key);
        game.keyDown(Space);
        game.runFrames(2);
        EXPECT_FLOAT_EQ(room().rat.ratBody->GetLinearVelocity().y, hop.speed);
        EXPECT_FALSE(room().rat.jumping) << "a hop draws no arc";
        game.keyUp(Space);
        game.keyUp(hop.key);
        game.runFrames(2);
    }
    start(EntryRoute::FromBathroomDoor, -1);
    const float y = ratAt().y;
    game.keyDown(Space);
    game.runFrames(2);
    game.keyUp(Space);
    // The key is already up here, so the arc runs on without it until the rat lands.
    EXPECT_TRUE(room().rat.jumping);
    ASSERT_TRUE(runUntil([this] { return !room().rat.jumping; }, 4));
    EXPECT_NEAR(ratAt().y, y, 0.1) << "down where it started";
    EXPECT_TRUE(room().rat.arms.armRight->isVisible());
}

}  // namespace
