#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/StaticInfo.h"
#include "controls/Joystick.h"
#include "engine/Input.h"
#include "story/HubWorld.h"
#include "story/Level1.h"
#include "support/HeadlessGame.h"

// Plays the hub through its host with the arrow keys, as a player would.
struct HubPlay : ::testing::Test {
    HeadlessGame game;

    Level1* host() const {
        engine::Scene* scene = game.runningScene();
        return scene && !scene->children().empty()
                   ? dynamic_cast<Level1*>(scene->children().front())
                   : nullptr;
    }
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
    template <class Done>
    bool runUntil(Done done, double seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (done()) return true;
            game.runFrames(1);
        }
        return done();
    }
    void hold(int key, int frames) {
        game.keyDown(key);
        game.runFrames(frames);
        game.keyUp(key);
        game.runFrames(1);
    }
};
