#include <gtest/gtest.h>

#include "TestNodes.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Script.h"
#include "support/HeadlessGame.h"

using engine::InputEvent;
using engine::Script;

namespace {

TEST(Scripts, TimedCommandsBecomeStepsAtTheirFrames) {
    Script script;
    std::string error;
    ASSERT_TRUE(
        script.parse("# a walk\nscene BathR1\nseed 9\nset livesLeft 0\nwait 10\n"
                     "touch 100 200  # a finger\nwait 0.5s\nrelease 100 200\nkey down right\n"
                     "press space\ntext \"Rat #2\"\nset fromWhere 2\n",
                     error))
        << error;
    EXPECT_EQ(script.startScene(), "BathR1");
    EXPECT_EQ(script.seed(), 9u);
    ASSERT_EQ(script.initialSettings().size(), 1u);
    const auto& steps = script.steps();
    ASSERT_EQ(steps.size(), 7u);
    EXPECT_EQ(steps[0].frame, 11u);
    EXPECT_EQ(steps[0].input.kind, InputEvent::Kind::TouchBegan);
    EXPECT_EQ(steps[0].input.point, engine::Vec2(100, 200));
    EXPECT_EQ(steps[1].frame, 41u);
    EXPECT_EQ(steps[2].input.key, engine::keys::Right);
    EXPECT_EQ(steps[4].frame, 41u);  // text, before the key is let go a frame later
    EXPECT_EQ(steps[4].input.text, "Rat #2") << "typed text may hold a '#'";
    EXPECT_EQ(steps[6].input.kind, InputEvent::Kind::KeyReleased);
    EXPECT_EQ(steps[6].frame, 42u);
}

TEST(Scripts, MalformedScriptsAreRefusedWithTheLine) {
    const char* bad[] = {"wait",           "wait x",     "wait 1.5",
                         "touch 1",        "touch a b",  "key sideways left",
                         "key down nokey", "jump",       "wait 1\nseed 3",
                         "set livesLeft",  "touch 1 nan"};
    for (const char* text : bad) {
        Script script;
        std::string error;
        EXPECT_FALSE(script.parse(text, error)) << text;
        EXPECT_NE(error.find("line"), std::string::npos) << text;
        EXPECT_TRUE(script.steps().empty());
    }
}

// Play a few frames of input into a scene whose state depends on input and chance.
struct Replay : ::testing::Test {
    HeadlessGame game;
    struct Outcome {
        engine::Vec2 position;
        int touches = 0;
        int draws = 0;
    };
    Outcome play(const std::function<void(engine::Engine&)>& drive) {
        engine::Engine& engine = engine::Engine::instance();
        engine.reset();
        engine::random::seed(42);
        auto scene = engine::Scene::create();
        auto outcome = std::make_shared<Outcome>();
        auto node = engine::Node::create();
        engine::Node* rat = node.get();
        engine::TouchListener listener;
        listener.began = [outcome, rat](const engine::Touch& t) {
            ++outcome->touches;
            rat->setPosition(t.location);
            return true;
        };
        listener.moved = [rat](const engine::Touch& t) { rat->setPosition(t.location); };
        rat->addTouchListener(listener);
        engine::KeyListener keys;
        keys.pressed = [outcome, rat](int key) {
            outcome->draws += engine::random::nextInt() % 7;
            if (key == engine::keys::Right) rat->setPositionX(rat->position().x + 10);
        };
        rat->addKeyListener(keys);
        scene->addChild(std::move(node));
        engine.runWithScene(std::move(scene));
        drive(engine);
        Outcome result = *outcome;
        result.position = rat->position();
        return result;
    }
};

TEST_F(Replay, ARecordedRunReplaysToTheSameState) {
    std::vector<std::pair<uint64_t, InputEvent>> recorded;
    Outcome live = play([&](engine::Engine& engine) {
        engine.setInputObserver(
            [&](uint64_t frame, const InputEvent& e) { recorded.emplace_back(frame, e); });
        game.runFrames(5);
        game.touchDown(100, 100);
        game.runFrames(3);
        game.touchMove(150.5f, 120.25f);
        game.keyDown(engine::keys::Right);
        game.runFrames(2);
        game.keyUp(engine::keys::Right);
        game.touchUp(150.5f, 120.25f);
        game.keyDown('a');
        game.runFrames(4);
    });
    std::string text = Script::fromRecording(recorded, 42, "");
    Script script;
    std::string error;
    ASSERT_TRUE(script.parse(text, error)) << error << "\n" << text;
    Outcome replayed = play([&](engine::Engine& engine) {
        engine::ScriptPlayer player(script, nullptr);
        engine.setFrameStartHook([&player](uint64_t frame) { player.atFrameStart(frame); });
        game.runFrames(static_cast<int>(script.lastFrame()) + 1);
    });
    EXPECT_EQ(replayed.position, live.position);
    EXPECT_EQ(replayed.touches, live.touches);
    EXPECT_EQ(replayed.draws, live.draws);
    EXPECT_EQ(live.position, engine::Vec2(160.5f, 120.25f));
}

}  // namespace
