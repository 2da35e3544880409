#pragma once

#include <gtest/gtest.h>

#include "app/StaticInfo.h"
#include "controls/Joystick.h"
#include "engine/Armature.h"
#include "engine/Engine.h"
#include "engine/Menu.h"
#include "rooms/KitchenScene8Table.h"
#include "support/HeadlessGame.h"
#include "support/RoomWalk.h"

// Plays the level-8 table through its host: arrow keys, the joystick's action button to get on
// a climbing place, and the grab button. Also a part of longer runs through the story.
struct TableWalk {
    static constexpr float kPlaceOne = 21.0f;   // against the lanes' right ends, by x 20
    static constexpr float kPlaceTwo = -11.0f;  // against the shelves' left ends, by x -10

    HeadlessGame& game;
    RoomWalk walk{game, [this] { return room().ratBody->GetPosition(); }};

    KitchenScene8Table* host() const { return game.running<KitchenScene8Table>(); }
    Kitchen8Table& room() const { return *host()->room(); }
    b2Vec2 ratAt() const { return room().ratBody->GetPosition(); }
    bool climbing() const { return room().armClimb->isVisible(); }
    bool grabShown() const { return host()->pickMenu->isVisible(); }
    bool actionShown() const { return host()->joystick->actionButton->isVisible(); }

    // Walks right or left until the rat reaches x.
    bool walkToX(float x) { return walk.walkTo({x, ratAt().y}); }
    // Taps the joystick's action button to get on the climbing place.
    void getOn() {
        ASSERT_TRUE(actionShown()) << "x " << ratAt().x << " y " << ratAt().y;
        engine::Picture* button = host()->joystick->actionButton;
        const engine::Size size = button->contentSize();
        const engine::Vec2 at =
            button->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
        game.touchDown(at.x, at.y);
        game.runFrames(2);
        game.touchUp(at.x, at.y);
        game.runFrames(1);
        ASSERT_TRUE(climbing());
    }
    // Climbs with up or down held until the rat gets off at the other end.
    void climb(int key) {
        ASSERT_TRUE(walk.holdUntil(
            key, [this](b2Vec2) { return !climbing(); }, 6))
            << "stuck at y " << ratAt().y;
    }
    // From the floor to the niche, past the first four cheeses.
    void upToTheNiche() {
        using namespace engine::keys;
        ASSERT_TRUE(walkToX(kPlaceOne));
        getOn();
        climb(Up);
        EXPECT_NEAR(ratAt().y, -8.0f, 0.15f) << "on shelf 1";
        ASSERT_TRUE(walkToX(kPlaceTwo));
        getOn();
        climb(Up);
        EXPECT_NEAR(ratAt().y, 2.0f, 0.15f) << "on shelf 2";
        ASSERT_TRUE(walkToX(kPlaceOne));
        getOn();
        climb(Up);
        EXPECT_NEAR(ratAt().y, 12.0f, 0.15f) << "in the niche";
    }
    // Walks left along the niche until the fifth cheese is the candidate.
    void toTheFifthCheese() {
        ASSERT_TRUE(walk.holdUntil(engine::keys::Left, [this](b2Vec2) { return room().pick[4]; }));
    }
    // From the niche back down to the floor, then left to the floor spot.
    void downToTheFloor() {
        using namespace engine::keys;
        ASSERT_TRUE(walkToX(kPlaceOne));
        getOn();
        climb(Down);
        EXPECT_NEAR(ratAt().y, 2.0f, 0.15f) << "back on shelf 2";
        ASSERT_TRUE(walkToX(kPlaceTwo));
        getOn();
        climb(Down);
        EXPECT_NEAR(ratAt().y, -8.0f, 0.15f) << "back on shelf 1";
        ASSERT_TRUE(walkToX(kPlaceOne));
        getOn();
        climb(Down);
        EXPECT_NEAR(ratAt().y, -18.0f, 0.15f) << "back on the floor";
    }
};

struct KitchenTablePlay : ::testing::Test, HoldsGame, TableWalk {
    using HoldsGame::game;
    KitchenTablePlay() : TableWalk{game} {}

    void start() {
        engine::Engine::instance().reset();
        StaticInfo::whichShowing = 5;  // the cheese has been asked for
        StaticInfo::GlobalTotalTime = StaticInfo::GlobalTimer = 300;
        game.start("KitchenScene8Table");
        ASSERT_NE(host(), nullptr);
        ASSERT_TRUE(room().isLive());
        game.runFrames(2);
    }
};
