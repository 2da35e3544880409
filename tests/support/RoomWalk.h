#pragma once

#include <box2d/box2d.h>

#include <functional>

#include "engine/Input.h"
#include "engine/Menu.h"
#include "support/HeadlessGame.h"

// Drives a top-down room with the arrow keys as a player would: one key held until the rat has
// gone far enough, and taps on buttons where a finger would land.
struct RoomWalk {
    HeadlessGame& game;
    std::function<b2Vec2()> ratAt;

    // Holds `key` until `arrived` holds for the rat's position, at most `seconds`.
    bool holdUntil(int key, const std::function<bool(b2Vec2)>& arrived, double seconds = 10) {
        game.keyDown(key);
        bool done = false;
        for (int i = 0; i < seconds * 60 && !done; ++i) {
            game.runFrames(1);
            done = arrived(ratAt());
        }
        game.keyUp(key);
        game.runFrames(2);
        return done;
    }
    // Walks along x, then along y, to `target`.
    bool walkTo(b2Vec2 target) {
        using namespace engine::keys;
        const b2Vec2 at = ratAt();
        bool ok = true;
        if (target.x > at.x) ok &= holdUntil(Right, [&](b2Vec2 p) { return p.x >= target.x; });
        if (target.x < at.x) ok &= holdUntil(Left, [&](b2Vec2 p) { return p.x <= target.x; });
        if (target.y > at.y) ok &= holdUntil(Up, [&](b2Vec2 p) { return p.y >= target.y; });
        if (target.y < at.y) ok &= holdUntil(Down, [&](b2Vec2 p) { return p.y <= target.y; });
        return ok;
    }
    // A tap at the middle of the menu's first item.
    void tapMenu(const engine::Menu& menu) {
        auto* item = menu.children().front();
        const engine::Size size = item->contentSize();
        const engine::Vec2 at = item->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
        game.tap(at.x, at.y);
        game.runFrames(1);
    }
    // Presses the jump key (space) for one frame.
    void pressJump() {
        game.keyDown(engine::keys::Space);
        game.runFrames(2);
        game.keyUp(engine::keys::Space);
        game.runFrames(1);
    }
};

// Owns the game for fixtures made of walks like the above, listed after it among the bases.
struct HoldsGame {
    HeadlessGame game;
};
