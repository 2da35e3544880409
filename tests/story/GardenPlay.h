#pragma once

#include <gtest/gtest.h>

#include "app/StaticInfo.h"
#include "controls/Joystick.h"
#include "engine/Armature.h"
#include "engine/Engine.h"
#include "engine/Menu.h"
#include "story/Garden.h"
#include "story/GardenScene.h"
#include "support/HeadlessGame.h"
#include "support/RoomWalk.h"

// Plays the garden through its host with the arrow keys, the jump key and the grab button. Also
// a part of longer runs through the story.
struct GardenWalk {
    // Where each rose's sensor lies in the garden, by whichRose - 1.
    inline static const b2Vec2 kRoses[] = {{14, -4}, {26, 6}, {38, -4}, {50, 6}};
    inline static const b2Vec2 kLanding{8.7f, -14.0f};
    inline static const b2Vec2 kAboveExit{52, -12};

    HeadlessGame& game;
    RoomWalk walk{game, [this] { return room().rat.ratBody->GetPosition(); }};

    GardenScene* host() const { return game.running<GardenScene>(); }
    Garden& room() const { return *host()->room(); }
    b2Vec2 ratAt() const { return room().rat.ratBody->GetPosition(); }

    // The entry jump over the front edge, until the rat has landed.
    void jumpIn() {
        walk.pressJump();
        for (int i = 0; i < 300 && !room().landedOnce; ++i) game.runFrames(1);
        ASSERT_TRUE(room().landedOnce);
        game.runFrames(2);
    }
    bool grabShown() const { return host()->grabMenu->isVisible(); }
    void grab() { walk.tapMenu(*host()->grabMenu); }
    // From the landing to the rose, picking it.
    void pick(int rose) {
        ASSERT_TRUE(walk.walkTo(kRoses[rose - 1])) << "rose " << rose;
        ASSERT_TRUE(grabShown()) << "rose " << rose;
        grab();
    }
};

struct GardenPlay : ::testing::Test, HoldsGame, GardenWalk {
    using HoldsGame::game;
    GardenPlay() : GardenWalk{game} {}

    void start() {
        engine::Engine::instance().reset();
        StaticInfo::GlobalTotalTime = StaticInfo::GlobalTimer = 200;  // the story's countdown
        game.start("GardenScene");
        ASSERT_NE(host(), nullptr);
        ASSERT_TRUE(room().isLive());
        game.runFrames(1);
    }
};
