#pragma once

#include <gtest/gtest.h>

#include "engine/Layer.h"
#include "support/HeadlessGame.h"

// A play test of one kind of scene: the real game headless, the running scene's host as `Host`,
// and waiting on what a player would see happen.
template <class Host>
struct PlayFixture : ::testing::Test {
    HeadlessGame game;
    // Frames let pass after a held key is let go.
    int settleFrames = 1;

    // The running scene's host, or null when another kind of scene runs.
    Host* host() const { return game.template running<Host>(); }
    // Runs frames until `done` holds, at most `seconds`.
    template <class Done>
    bool runUntil(Done done, double seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (done()) return true;
            game.runFrames(1);
        }
        return done();
    }
    // Holds `key` until `done` holds (at most `seconds`), then lets go.
    template <class Done>
    bool holdUntil(int key, Done done, double seconds = 20) {
        game.keyDown(key);
        bool reached = runUntil(done, seconds);
        game.keyUp(key);
        game.runFrames(settleFrames);
        return reached;
    }
    // Holds `key` for `frames` frames, then lets go.
    void hold(int key, int frames) {
        game.keyDown(key);
        game.runFrames(frames);
        game.keyUp(key);
        game.runFrames(settleFrames);
    }
};
