#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StaticInfo.h"
#include "controls/Joystick.h"
#include "engine/Input.h"
#include "story/HubWorld.h"
#include "story/Level1.h"
#include "support/PlayFixture.h"

// The screens whose pictures are decoded (of the hub or the ride).
inline std::vector<int> decodedScreensOf(const hubpixels::Screens& screens) {
    std::vector<int> held;
    for (int screen = 1; screen <= hubpixels::kScreens; ++screen)
        if (!screens[screen].empty() && !screens[screen].front()->sprite->isReleased())
            held.push_back(screen);
    return held;
}

// Each screen and the screens one view switch away from it, as the pipes join them.
inline std::vector<int> withinReach(int screen) {
    const std::vector<int> reach[] = {{},        {1, 2}, {1, 2, 3, 4}, {2, 3},
                                      {2, 4, 6}, {5, 6}, {4, 5, 6, 7}, {6, 7}};
    return reach[screen];
}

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
    std::vector<int> decodedScreens() const { return decodedScreensOf(world().screenImages); }
    // Puts the rat down at rest.
    void putRat(b2Vec2 at) {
        world().ratBody->SetTransform(at, 0);
        world().ratBody->SetLinearVelocity({0, 0});
    }
};
