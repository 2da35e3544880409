#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "controls/Joystick.h"
#include "engine/Armature.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "rooms/KitchenScene7.h"
#include "support/PlayFixture.h"
#include "support/Probe.h"
#include "support/RoomWalk.h"
#include "support/TempPath.h"

// Plays kitchen 7 and Zovarivu's dialogue through its host: the touch of the female rat, the
// 2-second fade-in, and taps on the PLAY/STOP button where a finger would land. Also a part of
// longer runs through the story.
struct DialogueTalk {
    HeadlessGame& game;

    KitchenScene7* host() const { return game.running<KitchenScene7>(); }
    KitchenRoom& room() const { return *host()->room(); }
    b2Vec2 ratAt() const { return room().rat.ratBody->GetPosition(); }

    // Kitchen 7 as the lobby's kitchen door leaves the game, at the story's step as it stands.
    void enterKitchen() {
        engine::Engine::instance().reset();
        if (StaticInfo::GlobalTimer == 0)
            StaticInfo::GlobalTotalTime = StaticInfo::GlobalTimer = 90;
        game.start(SceneName::kitchenHost(7));
        ASSERT_NE(host(), nullptr);
        ASSERT_TRUE(room().isLive());
        game.runFrames(1);
    }
    // The rat touches her: the room reports it, and the host opens what the step calls for.
    void meet() {
        StaticInfo::HideSceneLevel7 = true;
        game.runFrames(1);
    }
    // As a player meets her: along the floor to the pole, up to the worktop and right along it
    // into her niche, until the dialogue opens.
    void walkUpToHer() {
        using namespace engine::keys;
        RoomWalk walk{game, [this] { return ratAt(); }};
        for (b2Vec2 p : {b2Vec2{-33, -22.5f}, b2Vec2{9, -22.5f}, b2Vec2{9, -18}})
            ASSERT_TRUE(walk.walkTo(p));
        ASSERT_TRUE(walk.holdUntil(Right, [this](b2Vec2) { return room().nearClimb; }));
        probe::tap(game, host()->joystick->actionButton);
        game.runFrames(1);
        ASSERT_TRUE(walk.holdUntil(
            Up, [this](b2Vec2) { return room().arrivedOnTop; }, 5));
        game.runSeconds(0.5);  // the slide onto the worktop
        for (b2Vec2 p : {b2Vec2{19, -3.4593f}, b2Vec2{19, 3.0f}}) ASSERT_TRUE(walk.walkTo(p));
        ASSERT_TRUE(walk.holdUntil(
            Right, [this](b2Vec2) { return dialogueOpen(); }, 8));
    }
    // Lets the dialogue fade in.
    void fadeIn() { game.runSeconds(KitchenScene7::kFade + 0.1); }
    bool dialogueOpen() const { return host()->playMenu->isVisible(); }
    std::string line() const {
        return host()->dialogueLabel->isVisible() ? host()->dialogueLabel->text() : "";
    }
    std::string buttonPicture() const { return host()->playButtonSprite->file(); }
    void press() {
        probe::tap(game, host()->playItem);
        game.runFrames(1);
    }
    // Waits for the fade-in and checks her line.
    void listen(const std::string& expected) {
        ASSERT_TRUE(dialogueOpen()) << "nothing opened at step " << StaticInfo::whichShowing;
        fadeIn();
        ASSERT_EQ(line(), expected);
    }
    void hear(const std::string& expected) {
        meet();
        listen(expected);
    }
    // Saves what the player sees, for a look at it; the folder comes from NIBBLEWICK_SHOTS.
    void screenshot(const std::string& name) {
        const char* folder = std::getenv("NIBBLEWICK_SHOTS");
        const std::string path = folder ? std::string(folder) + "/" + name : tempPath(name);
        EXPECT_TRUE(game.screenshot(path)) << path;
    }
};

struct DialoguePlay : PlayFixture<KitchenScene7>, DialogueTalk {
    using PlayFixture<KitchenScene7>::game;
    using DialogueTalk::host;
    DialoguePlay() : DialogueTalk{game} {}

    // Kitchen 7 at the story's step `step`.
    void start(int step) {
        StaticInfo::whichShowing = step;
        enterKitchen();
    }
};
