/*
 * Checks when scheduled callbacks and actions run, counted in frames of 1/60 s. Each test adds
 * JournalNodes under the fixture's root, schedules work on them and advances the game by an exact
 * number of frames. Results come from the journal, from captured counters or from the node's own
 * values.
 */
#include <gtest/gtest.h>

#include "TestNodes.h"
#include "engine/Action.h"
#include "engine/Engine.h"
#include "support/HeadlessGame.h"

using engine::Engine;

namespace {

struct Time : SceneFixture {
    JournalNode* add(const std::string& name) { return root->addChild(journalNode(name, journal)); }
};

TEST_F(Time, PerFrameCallbacksRunInTheOrderTheyWereScheduled) {
    JournalNode* host = add("host");
    JournalNode* room = add("room");
    room->scheduleUpdate();  // the room asks first, so it runs before its host
    host->scheduleUpdate();
    game.runFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"room.update", "host.update", "room.update",
                                                 "host.update"}));
}

TEST_F(Time, IntervalCallbacksFireEverySecondUntilStopped) {
    JournalNode* hud = add("hud");
    std::vector<uint64_t> frames;
    hud->schedule("UpdateTimer", 1.0f,
                  [&frames](float) { frames.push_back(Engine::instance().frameCount()); });
    // Stops one frame short of the first second to show that the callback is not early; the next
    // frame is number 60.
    game.runFrames(59);
    EXPECT_TRUE(frames.empty());
    game.runFrames(1);
    game.runSeconds(2);
    EXPECT_EQ(frames, (std::vector<uint64_t>{60, 120, 180}));
    hud->unschedule("UpdateTimer");
    EXPECT_FALSE(hud->isScheduled("UpdateTimer"));
    game.runSeconds(3);
    EXPECT_EQ(frames.size(), 3u);
}

TEST_F(Time, ACallbackMayStopItselfAndScheduleAnother) {
    JournalNode* node = add("n");
    int first = 0, second = 0;
    node->schedule("a", 0, [&, node](float) {
        ++first;
        node->unschedule("a");
        // The new callback waits for the next frame: "a" runs in the first of the three frames,
        // "b" in the other two.
        node->schedule("b", 0, [&second](float) { ++second; });
    });
    game.runFrames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(Time, ScheduleOnceRunsOnceAfterItsDelay) {
    JournalNode* node = add("n");
    int calls = 0;
    node->scheduleOnce("later", 0.5f, [&calls] { ++calls; });
    // The 0.5 s delay is over on frame 30. Running on to frame 69 would show a second call if the
    // timer repeated.
    game.runFrames(29);
    EXPECT_EQ(calls, 0);
    game.runFrames(40);
    EXPECT_EQ(calls, 1);
}

TEST_F(Time, SequencesRunStepsOneAfterAnotherWithExactEndValues) {
    JournalNode* slide = add("slide");
    slide->setOpacity(255);
    slide->setPosition(100, 100);
    uint64_t calledAt = 0;
    slide->runAction(engine::sequence(
        engine::together(engine::fadeTo(1.0f, 0), engine::moveBy(1.0f, {-40, 0})),
        engine::delay(0.5f), engine::together(engine::fadeIn(0.5f), engine::scaleTo(0.5f, 2.0f)),
        engine::callFunction([&calledAt] { calledAt = Engine::instance().frameCount(); })));
    // Halfway through the first step: opacity 255 / 2 = 127.5 and x = 100 - 20 = 80. By frame 60
    // both have landed exactly on their end values.
    game.runFrames(30);
    EXPECT_NEAR(slide->opacity(), 128, 1);
    EXPECT_NEAR(slide->position().x, 80, 0.01);
    game.runFrames(30);
    EXPECT_EQ(slide->opacity(), 0);
    EXPECT_FLOAT_EQ(slide->position().x, 60);
    game.runFrames(60);
    EXPECT_EQ(slide->opacity(), 255);
    EXPECT_FLOAT_EQ(slide->scale(), 2.0f);
    EXPECT_EQ(calledAt, 120u) << "1 s + 0.5 s + 0.5 s of 1/60 s frames";
    EXPECT_EQ(slide->runningActionCount(), 0);
}

TEST_F(Time, ScaleByMultipliesAndMoveToArrives) {
    JournalNode* node = add("n");
    node->setScaleX(1.4f);
    node->setScaleY(1.0f);
    // scaleBy multiplies each axis by itself, so unequal scales keep their proportion: 1.4 becomes
    // 1.68 and 1.0 becomes 1.2. Both actions run side by side and end on frame 15.
    node->runAction(engine::scaleBy(0.25f, 1.2f));
    node->runAction(engine::moveTo(0.25f, {10, 20}));
    game.runFrames(15);
    EXPECT_FLOAT_EQ(node->scaleX(), 1.4f * 1.2f);
    EXPECT_FLOAT_EQ(node->scaleY(), 1.2f);
    EXPECT_EQ(node->position(), engine::Vec2(10, 20));
}

TEST_F(Time, ActionsStopWhenTheirNodeGoes) {
    JournalNode* node = add("n");
    int calls = 0;
    node->runAction(
        engine::sequence(engine::delay(0.1f), engine::callFunction([&calls] { ++calls; })));
    // Removed before any frame has run, so the 0.1 s delay, six frames long, never gets to its
    // call.
    node->removeFromParent();
    game.runFrames(30);
    EXPECT_EQ(calls, 0);
}

TEST_F(Time, CallStepsSeeTheNodeTheyRunOn) {
    JournalNode* node = add("n");
    engine::Node* seen = nullptr;
    node->runAction(engine::callFunctionOn([&seen](engine::Node* n) { seen = n; }));
    game.runFrames(1);
    EXPECT_EQ(seen, node);
}

}  // namespace
