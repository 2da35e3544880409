#pragma once

#include <gtest/gtest.h>

#include "controls/Joystick.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "rooms/BathroomHost.h"
#include "rooms/BathroomRoom.h"
#include "support/PlayFixture.h"

// Seeds the random source so that a girl level's draw (odd: she is there) comes out as wanted,
// also in the levels that reseed on every visit.
inline void seedForGirl(bool present) {
    for (uint32_t seed = 1;; ++seed) {
        engine::random::seed(seed);
        if ((engine::random::nextInt() % 2 == 1) == present) {
            engine::random::seed(seed);
            engine::random::setFixedSeed(seed);
            return;
        }
    }
}

// Plays a bathroom through its host with the joystick's own buttons and the arrow keys.
struct BathroomPlay : PlayFixture<BathroomHost> {
    BathroomRoom& room() const { return *host()->room(); }
    SideViewRat& rat() const { return room().rat; }
    b2Vec2 ratAt() const { return rat().ratBody->GetPosition(); }

    void start(int level) {
        engine::Engine::instance().reset();  // a fresh start, also after an earlier level
        game.start(std::string("BathR") + std::to_string(level));
        ASSERT_NE(host(), nullptr);
        game.runFrames(1);
    }
    // Taps the joystick's jump button, where a player's finger would.
    void pressJump() {
        engine::Picture* button = host()->joystick->actionButton;
        engine::Size size = button->contentSize();
        engine::Vec2 at = button->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
        game.touchDown(at.x, at.y);
        game.runFrames(2);
        game.touchUp(at.x, at.y);
        game.runFrames(1);
    }
    // From the pipe to standing on the floor.
    void popOut() {
        pressJump();
        ASSERT_TRUE(runUntil([this] { return rat().ratPhase == 4; }, 5))
            << "phase " << rat().ratPhase;
    }
};
