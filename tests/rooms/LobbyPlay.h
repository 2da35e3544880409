#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "engine/Input.h"
#include "rooms/LobbyHost.h"
#include "rooms/LobbyRoom.h"
#include "support/HeadlessGame.h"

// Plays a lobby through its host with the arrow keys and the jump key, as a player would.
struct LobbyPlay : ::testing::Test {
    HeadlessGame game;

    LobbyHost* host() const {
        engine::Scene* scene = game.runningScene();
        return scene && !scene->children().empty()
                   ? dynamic_cast<LobbyHost*>(scene->children().front())
                   : nullptr;
    }
    LobbyRoom& room() const { return *host()->room(); }
    TopDownRat& rat() const { return room().rat; }
    b2Vec2 ratAt() const { return rat().ratBody->GetPosition(); }

    // A lobby entered as the bathroom door would, with the level's countdown under way.
    void start(int level) {
        engine::Engine::instance().reset();  // a fresh start, also after an earlier level
        StaticInfo::GlobalTotalTime = 120;
        StaticInfo::GlobalTimer = 90;
        game.start(SceneName::lobbyHost(level));
        ASSERT_NE(host(), nullptr);
        game.runFrames(1);
    }
    template <class Done>
    bool runUntil(Done done, double seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (done()) return true;
            game.runFrames(1);
        }
        return done();
    }
    // Holds `key` until `done`, then lets go.
    template <class Done>
    bool walkUntil(int key, Done done, double seconds = 20) {
        game.keyDown(key);
        bool reached = runUntil(done, seconds);
        game.keyUp(key);
        game.runFrames(1);
        return reached;
    }
    // From the bathroom-side spot round the traps of every level to the kitchen-side door.
    void walkToTheKitchenDoor() {
        using namespace engine::keys;
        ASSERT_TRUE(walkUntil(Right, [this] { return ratAt().x >= 26; }));
        ASSERT_TRUE(walkUntil(Up, [this] { return ratAt().y >= -13; }));
        game.keyDown(Right);
    }
};
