#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "engine/Input.h"
#include "rooms/LobbyHost.h"
#include "rooms/LobbyRoom.h"
#include "support/PlayFixture.h"

// Plays a lobby through its host with the arrow keys and the jump key, as a player would.
struct LobbyPlay : PlayFixture<LobbyHost> {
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
    // From the bathroom-side spot round the traps of every level to the kitchen-side door.
    void walkToTheKitchenDoor() {
        using namespace engine::keys;
        ASSERT_TRUE(holdUntil(Right, [this] { return ratAt().x >= 26; }));
        ASSERT_TRUE(holdUntil(Up, [this] { return ratAt().y >= -13; }));
        game.keyDown(Right);
    }
};
