#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/StaticInfo.h"
#include "controls/Joystick.h"
#include "engine/Input.h"
#include "story/HubWorld.h"
#include "story/Level1.h"
#include "support/PlayFixture.h"

// Plays the hub through its host with the arrow keys, as a player would.
struct HubPlay : PlayFixture<Level1> {
    Level_1& world() const { return *host()->hubWorld; }
    b2Vec2 ratAt() const { return world().ratBody->GetPosition(); }
    engine::Vec2 view() const { return world().position(); }

    // Builds the hub as the route `fromWhere` enters it; no frame has run yet.
    void build(int fromWhere = 0) {
        engine::Engine::instance().reset();
        StaticInfo::fromWhere = fromWhere;
        game.start("Level1");
        ASSERT_NE(host(), nullptr);
        ASSERT_TRUE(world().isLive());
    }
    // Puts the rat down at rest.
    void putRat(b2Vec2 at) {
        world().ratBody->SetTransform(at, 0);
        world().ratBody->SetLinearVelocity({0, 0});
    }
};
