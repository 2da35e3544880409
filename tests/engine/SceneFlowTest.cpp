/*
 * Checks what becomes of scenes, their nodes and their input while the engine swaps, fades, pauses
 * or stops. Each test hands a scene to the shared Engine, moves time on through game.runFrames or
 * runSeconds, and reads the outcome from counters, the journal or the engine's state. Clearing the
 * journal marks the start of the stretch being measured. Time is counted in frames of 1/60 s, so a
 * 2 s fade lasts 120 frames and swaps the scenes on the 60th.
 */
#include <gtest/gtest.h>

#include "TestNodes.h"
#include "engine/Action.h"
#include "engine/Engine.h"
#include "engine/Picture.h"
#include "engine/SceneRegistry.h"
#include "engine/Texture.h"
#include "support/HeadlessGame.h"

using engine::Engine;
using engine::Scene;

namespace {

struct SceneFlow : ::testing::Test {
    HeadlessGame game;
    std::vector<std::string> journal;

    // A scene with one node that notes every frame it is updated.
    std::unique_ptr<Scene> noisyScene(const std::string& name, JournalNode** node = nullptr) {
        auto scene = Scene::create();
        scene->setName(name);
        JournalNode* n = scene->addChild(journalNode(name, journal));
        // Without this the node's update() is not called and the journal gets no ".update" entries
        // to count.
        n->scheduleUpdate();
        // The scene owns the node; the caller gets a bare pointer that is good only as long as the
        // scene lives.
        if (node) *node = n;
        return scene;
    }
    // Matches whole entries, so the label and the event must both be given, as in "first.update".
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
};

TEST_F(SceneFlow, ReplacingAtOnceStopsTheOldSceneAndStartsTheNewOnTheNextFrame) {
    Engine& engine = Engine::instance();
    engine.runWithScene(noisyScene("first"));
    game.runFrames(3);
    EXPECT_EQ(count("first.update"), 3);

    engine.replaceScene(noisyScene("second"));
    journal.clear();
    game.runFrames(2);
    EXPECT_EQ(count("first.update"), 0);
    EXPECT_EQ(count("second.update"), 2);
    EXPECT_EQ(game.runningSceneName(), "second");
}

TEST_F(SceneFlow, AReplacementAtOnceFromInsideACallbackStartsOnTheNextFrame) {
    Engine& engine = Engine::instance();
    JournalNode* node = nullptr;
    engine.runWithScene(noisyScene("first", &node));
    // The 0.5 s delay ends on frame 30, so the replacement is asked for in the middle of that
    // frame. The old scene still counts as running when the frame is over, and frame 31 is the new
    // scene's first.
    node->runAction(engine::sequence(engine::delay(0.5f), engine::callFunction([this] {
                                         Engine::instance().replaceScene(noisyScene("second"));
                                     })));
    game.runFrames(30);
    EXPECT_EQ(game.runningSceneName(), "first");
    journal.clear();
    game.runFrames(1);
    EXPECT_EQ(game.runningSceneName(), "second");
    EXPECT_EQ(count("second.update"), 1);
    EXPECT_EQ(count("first.update"), 0);
}

TEST_F(SceneFlow, AFadeShowsTheNewSceneAtItsMiddleAndEndsAfterItsLength) {
    Engine& engine = Engine::instance();
    engine.runWithScene(noisyScene("first"));
    game.runFrames(1);
    engine.replaceScene(noisyScene("second"), 2.0f);
    journal.clear();

    game.runFrames(59);  // just before the middle: black is still coming
    EXPECT_EQ(game.runningSceneName(), "first");
    EXPECT_EQ(count("first.update"), 0) << "the replaced scene is frozen at once";
    EXPECT_TRUE(engine.isInTransition());

    // This is frame 60 of 120, the middle, where the scenes change places. The 60 frames after it
    // bring the fade to its full length.
    game.runFrames(1);
    EXPECT_EQ(game.runningSceneName(), "second");
    game.runFrames(60);
    EXPECT_FALSE(engine.isInTransition());
    EXPECT_TRUE(game.runUntilScene("second", 0));
}

TEST_F(SceneFlow, CallbacksAndActionsOfAReplacedSceneNeverRunAgain) {
    Engine& engine = Engine::instance();
    JournalNode* node = nullptr;
    engine.runWithScene(noisyScene("first", &node));
    // The tick would be due on frame 60 and the action's call on frame 30. The scene is replaced
    // after 10 frames, so neither has fired yet, and the 3 s that follow would be long enough for
    // both.
    node->schedule("tick", 1.0f, [node](float) { node->note("tick"); });
    node->runAction(engine::sequence(engine::delay(0.5f),
                                     engine::callFunction([node] { node->note("late"); })));
    game.runFrames(10);
    engine.replaceScene(noisyScene("second"), 1.0f);
    game.runSeconds(3);
    EXPECT_EQ(count("first.tick"), 0);
    EXPECT_EQ(count("first.late"), 0);
}

// A change to a registered scene builds it at once, but the pictures it brings are read when it
// starts (at once or at the fade's middle), after the old scene and the pictures only it showed
// are gone; a picture both show stays in memory throughout.
TEST_F(SceneFlow, AChangeByNameReadsTheNewScenesPicturesOnceTheOldOnesAreGone) {
    game.start("");  // installs the picture set
    using Pixels = std::shared_ptr<engine::Texture>;
    // Adds the picture to the scene and returns the cache's texture for the same file, so the
    // caller chooses whether to hold it or just watch it.
    auto show = [](Scene& scene, const char* file) {
        scene.addChild(engine::Picture::create(file));
        return engine::TextureCache::instance().get(file);
    };
    // Frames to run before the one in which the new scene starts: none for a change at once, 59
    // for a 2 s fade, whose middle is frame 60.
    const struct {
        float fade;
        int framesBeforeTheStart;
    } cases[] = {{0, 0}, {2.0f, 59}};
    for (const auto& change : cases) {
        Engine& engine = Engine::instance();
        auto first = Scene::create();
        // Weak pointers watch the textures without keeping them in memory; a shared pointer here
        // would stop expired() from ever becoming true.
        std::weak_ptr<engine::Texture> onlyOld = show(*first, "jump.png");
        std::weak_ptr<engine::Texture> shared = show(*first, "arrow.png");
        engine.runWithScene(std::move(first));
        game.runFrames(1);
        Pixels onlyNew;
        // The builder refers to locals of this pass, so it is added anew in each pass and must not
        // be run after the pass ends.
        engine::SceneRegistry::instance().add("SceneFlowTest.later", [&] {
            auto later = Scene::create();
            onlyNew = show(*later, "focus.png");
            EXPECT_EQ(show(*later, "arrow.png"), shared.lock());
            return later;
        });

        engine.replaceScene("SceneFlowTest.later", change.fade);
        // No frame has run since the request, so a filled onlyNew proves that the builder was
        // called inside replaceScene.
        ASSERT_NE(onlyNew, nullptr);
        EXPECT_GT(onlyNew->pixelWidth(), 0) << "its size is known at once";
        game.runFrames(change.framesBeforeTheStart);
        EXPECT_FALSE(onlyNew->hasPixels()) << "fade " << change.fade;
        EXPECT_FALSE(onlyOld.expired());
        // The starting frame does it all: the old scene's own picture is dropped, the new one gets
        // its pixels, and the shared one is still loaded.
        game.runFrames(1);
        EXPECT_EQ(game.runningSceneName(), "SceneFlowTest.later");
        EXPECT_TRUE(onlyOld.expired());
        EXPECT_TRUE(onlyNew->hasPixels());
        EXPECT_TRUE(shared.lock() && shared.lock()->hasPixels());
        // The test lets go of its own reference first, so that it holds no texture across the
        // engine's reset.
        onlyNew.reset();
        engine.reset();
    }
}

TEST_F(SceneFlow, ANewerRequestReplacesAPendingOne) {
    Engine& engine = Engine::instance();
    engine.runWithScene(noisyScene("first"));
    engine.replaceScene(noisyScene("second"), 2.0f);
    game.runFrames(10);
    // Ten frames in, the first fade is well short of its middle at frame 60, so "second" has not
    // started. The 150 frames that follow cover the whole 120-frame fade to "third".
    engine.replaceScene(noisyScene("third"), 2.0f);
    game.runSeconds(2.5);
    EXPECT_EQ(game.runningSceneName(), "third");
    EXPECT_EQ(count("second.update"), 0);
}

TEST_F(SceneFlow, TouchesDuringAFadeReachNobody) {
    Engine& engine = Engine::instance();
    auto scene = Scene::create();
    int began = 0;
    engine::TouchListener listener;
    listener.began = [&began](const engine::Touch&) {
        ++began;
        return true;
    };
    // The listener has to be added before the scene is moved into the engine, which leaves this
    // pointer empty.
    scene->addTouchListener(listener);
    engine.runWithScene(std::move(scene));
    engine.replaceScene(noisyScene("second"), 2.0f);
    game.runFrames(1);
    game.tap(100, 100);
    EXPECT_EQ(began, 0);
}

TEST_F(SceneFlow, PausingStopsCallbacksActionsAndAnimationsButNotInput) {
    Engine& engine = Engine::instance();
    JournalNode* node = nullptr;
    engine.runWithScene(noisyScene("room", &node));
    node->scheduleAnimationStep([node](float) { node->note("animate"); });
    node->runAction(engine::moveBy(1.0f, {60, 0}));
    int touches = 0;
    engine::TouchListener listener;
    // Counts the touch and returns true in one expression, since the count is above zero after the
    // increment.
    listener.began = [&touches](const engine::Touch&) { return ++touches > 0; };
    node->addTouchListener(listener);

    game.runFrames(30);
    // The 1 s move is halfway here. Time spent paused must not count towards it, so the 30 frames
    // after resume() are just what it needs to reach x = 60.
    engine.pause();
    journal.clear();
    float x = node->position().x;
    game.runFrames(30);
    game.tap(10, 10);
    EXPECT_TRUE(journal.empty());
    EXPECT_FLOAT_EQ(node->position().x, x);
    EXPECT_EQ(touches, 1);

    engine.resume();
    game.runFrames(30);
    EXPECT_NEAR(node->position().x, 60, 1e-3);
    EXPECT_EQ(count("room.update"), 30);
    EXPECT_EQ(count("room.animate"), 30);
}

TEST_F(SceneFlow, StoppedAnimationMeansNoFramesAtAll) {
    Engine& engine = Engine::instance();
    engine.runWithScene(noisyScene("room"));
    engine.stopAnimation();
    game.runFrames(10);
    EXPECT_EQ(count("room.update"), 0);
    engine.startAnimation();
    // One frame gives one update: the ten skipped while stopped are not made up for.
    game.runFrames(1);
    EXPECT_EQ(count("room.update"), 1);
}

TEST_F(SceneFlow, ANodeRemovedInItsOwnCallbackIsSafeAndSilent) {
    Engine& engine = Engine::instance();
    JournalNode* node = nullptr;
    engine.runWithScene(noisyScene("room", &node));
    // An interval of 0 means every frame. The update was scheduled earlier, in noisyScene, so it
    // still runs once in the first frame before this callback removes the node. The note is
    // written first because node must not be relied on once its parent has let it go.
    node->schedule("leave", 0, [node](float) {
        node->note("leave");
        node->removeFromParent();
    });
    game.runFrames(5);
    EXPECT_EQ(count("room.leave"), 1);
    EXPECT_EQ(count("room.update"), 1);
}

}  // namespace
