#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "controls/Joystick.h"
#include "engine/Armature.h"
#include "engine/Input.h"
#include "rooms/KitchenHost.h"
#include "rooms/KitchenRoom.h"
#include "support/PlayFixture.h"
#include "support/RoomWalk.h"

// Plays a kitchen through its host with the arrow keys, the space key (jump) and the joystick's
// action button, starting as the lobby's kitchen door leaves the game: the bathroom door's entry
// route and the level's countdown under way.
struct KitchenPlay : PlayFixture<KitchenHost> {
    static constexpr int kTotal = 70;
    static constexpr int kLeft = 50;

    KitchenPlay() { settleFrames = 2; }
    int kitchen = 0;  // the level being played

    KitchenRoom& room() const { return *host()->room(); }
    TopDownRat& rat() const { return room().rat; }
    b2Vec2 ratAt() const { return rat().ratBody->GetPosition(); }
    bool cheeseShown() const { return room().cheeseImage->sprite->isVisible(); }

    void start(int level) {
        kitchen = level;
        StaticInfo::fromWhere = EntryRoute::FromBathroomDoor;
        StaticInfo::GlobalTotalTime = kTotal;
        StaticInfo::GlobalTimer = kLeft;
        engine::Engine::instance().reset();
        game.start(SceneName::kitchenHost(level));
        ASSERT_NE(host(), nullptr);
        ASSERT_TRUE(room().isLive());
        game.runFrames(1);
    }
    // Taps the joystick's action button where a player's finger would.
    void pressAction() {
        engine::Picture* button = host()->joystick->actionButton;
        ASSERT_TRUE(button->isVisible()) << "the action button is offered";
        engine::Size size = button->contentSize();
        engine::Vec2 at = button->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
        game.tap(at.x, at.y);
        game.runFrames(1);
    }

    // Walks straight across, then straight up or down, to each point in turn.
    void walkThrough(const std::vector<b2Vec2>& points) {
        RoomWalk walk{game, [this] { return ratAt(); }};
        for (b2Vec2 p : points)
            ASSERT_TRUE(walk.walkTo(p))
                << "to " << p.x << ", " << p.y << " from " << ratAt().x << ", " << ratAt().y;
    }
    // A way from the entry past the level's floor traps to the pole's foot line.
    std::vector<b2Vec2> floorRoute() const {
        if (kitchen == 6)
            return {{-33, -14.5f}, {-20, -14.5f}, {-20, -18}, {-12, -18},
                    {-12, -22.5f}, {3, -22.5f},   {3, -18}};
        if (kitchen >= 2) return {{-33, -22.5f}, {9, -22.5f}, {9, -18}};
        return {};
    }
    // From the entry to standing on the worktop at the end of the slide.
    void rideUp() {
        walkThrough(floorRoute());
        ASSERT_TRUE(holdUntil(
            engine::keys::Right, [this] { return room().nearClimb; }, 10))
            << "x " << ratAt().x;
        pressAction();
        ASSERT_TRUE(room().armClimb->isVisible());
        ASSERT_TRUE(room().climbEngaged);
        ASSERT_TRUE(holdUntil(
            engine::keys::Up, [this] { return room().arrivedOnTop; }, 5));
        ASSERT_TRUE(runUntil([this] { return !room().slideRight; }, 2));
    }
    // From the slide's end along the worktop and up into the plate from below.
    void walkToPlate() {
        ASSERT_TRUE(holdUntil(
            engine::keys::Right, [this] { return ratAt().x >= 34.6; }, 5));
        ASSERT_FALSE(room().upWalkLocked) << "\"bodySensTable\" was crossed";
        ASSERT_TRUE(holdUntil(
            engine::keys::Up, [this] { return room().cheeseReached || ratAt().y > 8; }, 3));
    }
    // From the plate back to the top of the pole, keeping off the worktop's front edge.
    void walkBackToPole() {
        ASSERT_TRUE(holdUntil(
            engine::keys::Left, [this] { return ratAt().x <= 16.2; }, 5));
        ASSERT_TRUE(holdUntil(
            engine::keys::Down, [this] { return ratAt().y <= -4.1; }, 3));
        ASSERT_TRUE(holdUntil(
            engine::keys::Left, [this] { return room().nearClimb; }, 2));
    }
};
