/*
 * Checks the script format from both ends: parse() turns lines into input steps with frame
 * numbers, and fromRecording() writes events as text that parse() must read back as the same
 * steps. A ScriptPlayer hands the steps to the engine as frames start. The Replay fixture closes
 * the circle: it records a live run, plays the resulting text in a freshly reset engine and
 * compares the two end states. Frames count from 1, so a step after "wait 10" falls on frame 11.
 */
#include <gtest/gtest.h>

#include <set>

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
    // Only livesLeft counts as an initial setting, because it stands before the first wait. The
    // later "set fromWhere" becomes a timed step instead.
    ASSERT_EQ(script.initialSettings().size(), 1u);
    const auto& steps = script.steps();
    // Seven steps come from six commands, since "press space" yields both a press and a release.
    // Steps are ordered by frame, which puts that release last, behind the text and the setting
    // written below it.
    ASSERT_EQ(steps.size(), 7u);
    EXPECT_EQ(steps[0].frame, 11u);
    EXPECT_EQ(steps[0].input.kind, InputEvent::Kind::TouchBegan);
    EXPECT_EQ(steps[0].input.point, engine::Vec2(100, 200));
    // 0.5 s is 30 frames, and 11 + 30 = 41. Commands with no wait between them share a frame.
    EXPECT_EQ(steps[1].frame, 41u);
    EXPECT_EQ(steps[2].input.key, engine::keys::Right);
    EXPECT_EQ(steps[4].frame, 41u);  // text, before the key is let go a frame later
    EXPECT_EQ(steps[4].input.text, "Rat #2") << "typed text may hold a '#'";
    EXPECT_EQ(steps[6].input.kind, InputEvent::Kind::KeyReleased);
    EXPECT_EQ(steps[6].frame, 42u);
}

TEST(Scripts, MalformedScriptsAreRefusedWithTheLine) {
    // "wait 1.5" fails because a fraction needs the "s" suffix, and "wait 1" followed by "seed 3"
    // because the seed must be given before time starts to run.
    const char* bad[] = {"wait",           "wait x",     "wait 1.5",
                         "touch 1",        "touch a b",  "key sideways left",
                         "key down nokey", "jump",       "wait 1\nseed 3",
                         "set livesLeft",  "touch 1 nan"};
    for (const char* text : bad) {
        Script script;
        std::string error;
        EXPECT_FALSE(script.parse(text, error)) << text;
        EXPECT_NE(error.find("line"), std::string::npos) << text;
        // A refused script leaves no steps behind, so a caller cannot play half of it.
        EXPECT_TRUE(script.steps().empty());
    }
}

TEST(Scripts, WaitsLastExactlyTheFramesTheySay) {
    // The largest wait is 6,000,000,000 frames, the same as 1e8 s at 60 frames a second. Both
    // spellings of the limit are accepted here, and anything just above it is refused below.
    const struct {
        const char* wait;
        uint64_t frames;
    } cases[] = {
        {"wait 0.7s", 42},  // 0.7 * 60 is not exact in float
        {"wait 1.3s", 78},
        {"wait 0.5s", 30},
        {"wait 16777217", 16777217},  // past a float's whole numbers
        {"wait 1e8s", 6'000'000'000},
        {"wait 6000000000", 6'000'000'000},
        {"wait 0", 0},
    };
    for (const auto& c : cases) {
        Script script;
        std::string error;
        // A wait makes no step of its own, so a tap after it shows where it ended: "wait 0.7s"
        // puts the tap on frame 1 + 42 = 43.
        ASSERT_TRUE(script.parse(std::string(c.wait) + "\ntap 1 2\n", error)) << c.wait << error;
        EXPECT_EQ(script.steps().front().frame, 1 + c.frames) << c.wait;
    }
    // An exponent is allowed in seconds but not in a frame count: "1e8s" passes while "1e3" does
    // not. Signs, hex, "nan" and a bare "s" are refused as well.
    for (const char* refused : {"wait 1.1e8s", "wait 6000000001", "wait -1", "wait 1e3",
                                "wait 0x10", "wait -0.5s", "wait nans", "wait s"}) {
        Script script;
        std::string error;
        EXPECT_FALSE(script.parse(refused, error)) << refused;
    }
}

TEST(Scripts, KeyLinesAreReadByTheirWordsNotBySearchingTheLine) {
    // "up" and "down" are both actions and key names, so only their place in the line tells them
    // apart: "key up down" releases the Down arrow. A key with no name is written as "k" and its
    // code, here 1073741824 + 58 = 1073741882.
    const struct {
        const char* line;
        InputEvent::Kind kind;
        int key;
    } cases[] = {
        {"key up down", InputEvent::Kind::KeyReleased, engine::keys::Down},
        {"key down up", InputEvent::Kind::KeyPressed, engine::keys::Up},
        {"key up up", InputEvent::Kind::KeyReleased, engine::keys::Up},
        {"key down down", InputEvent::Kind::KeyPressed, engine::keys::Down},
        {"key  up   left", InputEvent::Kind::KeyReleased, engine::keys::Left},
        {"key down k1073741882", InputEvent::Kind::KeyPressed, (1 << 30) + 58},
    };
    for (const auto& c : cases) {
        Script script;
        std::string error;
        ASSERT_TRUE(script.parse(c.line, error)) << c.line << error;
        ASSERT_EQ(script.steps().size(), 1u) << c.line;
        EXPECT_EQ(script.steps()[0].input.kind, c.kind) << c.line;
        EXPECT_EQ(script.steps()[0].input.key, c.key) << c.line;
    }
    Script script;
    std::string error;
    // The action must match as a whole word; starting with "down" is not enough.
    EXPECT_FALSE(script.parse("key downward left", error));
}

TEST(Scripts, ARecordingReadsBackAsTheSameEventsOnTheSameFrames) {
    auto event = [](InputEvent::Kind kind, float x, float y, int key = 0) {
        InputEvent e;
        e.kind = kind;
        e.point = {x, y};
        e.key = key;
        return e;
    };
    using K = InputEvent::Kind;
    // Two events share frame 4 and must come back in this order. The odd fractions are there to
    // catch any rounding when points are written as text.
    std::vector<std::pair<uint64_t, InputEvent>> recorded = {
        {3, event(K::TouchBegan, 123.4567f, 200.0001f)},
        {4, event(K::TouchMoved, 0.1f, 1e-7f)},
        {4, event(K::TouchEnded, -3.25f, 479.99997f)},
    };
    uint64_t frame = 5;
    // Mixes named arrows, characters, a capital's code and a large code, so that each way of
    // writing a key is read back. 69 and 'e' must stay different keys.
    for (int key : {engine::keys::Left, engine::keys::Right, engine::keys::Up, engine::keys::Down,
                    69, int{'e'}, int{'7'}, (1 << 30) + 58, engine::keys::Space}) {
        // Each press and release gets a frame of its own: nine keys fill frames 5 to 22.
        recorded.push_back({frame++, event(K::KeyPressed, 0, 0, key)});
        recorded.push_back({frame++, event(K::KeyReleased, 0, 0, key)});
    }
    // The gap from frame 22 is 6,999,999,978 frames, more than one wait line may hold, so the
    // writer has to spread it over several.
    recorded.push_back({7'000'000'000, event(K::KeyPressed, 0, 0, 'q')});  // after a long idle
    // The run goes on for 300 frames after the last event, and the text has to keep that idle tail
    // too.
    const uint64_t framesRun = 7'000'000'300;
    std::string text = Script::fromRecording(recorded, 42, "BathR1", framesRun);
    Script script;
    std::string error;
    ASSERT_TRUE(script.parse(text, error)) << error << "\n" << text;
    EXPECT_EQ(script.startScene(), "BathR1");
    EXPECT_EQ(script.seed(), 42u);
    ASSERT_EQ(script.steps().size(), recorded.size()) << text;
    for (size_t i = 0; i < recorded.size(); ++i) {
        const Script::Step& step = script.steps()[i];
        const auto& [at, e] = recorded[i];
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(step.frame, at);
        EXPECT_EQ(step.input.kind, e.kind);
        EXPECT_EQ(step.input.key, e.key);
        EXPECT_EQ(step.input.point, e.point) << "points are written exactly";
    }
    EXPECT_EQ(script.lastFrame() + 1, framesRun) << "a replay runs the recorded frames";
    // Numbers are written with no more digits than they need to read back as the same float.
    EXPECT_NE(text.find("touch 123.4567 200.0001"), std::string::npos) << text;
}

TEST(Scripts, ARecordingKeepsItsSettingsAndItsMarksBecomeCheckpointsOnTheirFrames) {
    InputEvent space;
    space.kind = InputEvent::Kind::KeyPressed;
    space.key = engine::keys::Space;
    const std::vector<Script::Mark> marks = {
        {1, "start", "the loading screen"}, {4, "jumped", "out of the pipe"}, {9, "end", "idle"}};
    // The mark and the key press share frame 4. The mark's note and checkpoint have to be written
    // first, so that the checkpoint is reported before the key changes anything.
    std::string text = Script::fromRecording({{4, space}}, 7, "", 12, {{"livesLeft", "4"}}, marks);
    EXPECT_NE(text.find("\n# out of the pipe\ncheckpoint jumped\nkey down space\n"),
              std::string::npos)
        << text;
    Script script;
    std::string error;
    ASSERT_TRUE(script.parse(text, error)) << error << "\n" << text;
    EXPECT_EQ(script.lastFrame() + 1, 12u);
    ASSERT_EQ(script.initialSettings().size(), 1u) << "the settings it started from";
    EXPECT_EQ(script.initialSettings()[0].name, "livesLeft");
    EXPECT_EQ(script.initialSettings()[0].value, "4");
    std::vector<std::pair<uint64_t, std::string>> reported;
    // The callback reads this variable by reference, so the loop below must count with it rather
    // than declare its own; otherwise every report would carry frame 0.
    uint64_t frame = 0;
    engine::ScriptPlayer player(
        script, nullptr, [&](const std::string& name) { reported.emplace_back(frame, name); });
    for (frame = 1; frame <= 12; ++frame) player.atFrameStart(frame);
    engine::Engine::instance().reset();  // the queued key goes with it
    EXPECT_EQ(reported, (std::vector<std::pair<uint64_t, std::string>>{
                            {1, "start"}, {4, "jumped"}, {9, "end"}}));
    // A checkpoint takes exactly one word as its name.
    for (const char* bad : {"checkpoint", "checkpoint two names"})
        EXPECT_FALSE(script.parse(bad, error)) << bad;
}

// Play a few frames of input into a scene whose state depends on input and chance.
struct Replay : ::testing::Test {
    HeadlessGame game;
    struct Outcome {
        engine::Vec2 position;
        int touches = 0;
        int draws = 0;
        std::set<int> held;  // keys down at the end
        uint64_t frames = 0;
    };
    // Plays one run from a fresh start: resets the engine, seeds chance with 42, starts a scene
    // with a single listening node and lets drive supply the input and the frames. Both runs go
    // through here, so only the source of their input differs.
    Outcome play(const std::function<void(engine::Engine&)>& drive) {
        engine::Engine& engine = engine::Engine::instance();
        engine.reset();
        engine::random::seed(42);
        auto scene = engine::Scene::create();
        // Shared with the listeners, because the scene holding them stays in the engine after
        // play() returns.
        auto outcome = std::make_shared<Outcome>();
        auto node = engine::Node::create();
        // Taken before the node is moved into the scene; the pointer stays good until the engine
        // is next reset.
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
            // Each press draws from the seeded generator, which ties the outcome to chance as well
            // as to the number of presses.
            outcome->draws += engine::random::nextInt() % 7;
            outcome->held.insert(key);
            // A relative step, unlike the touches, which set the position outright, so the order
            // of keys and touches matters.
            if (key == engine::keys::Right) rat->setPositionX(rat->position().x + 10);
        };
        keys.released = [outcome](int key) { outcome->held.erase(key); };
        rat->addKeyListener(keys);
        scene->addChild(std::move(node));
        engine.runWithScene(std::move(scene));
        drive(engine);
        Outcome result = *outcome;
        // Position and frame count are read only now, after drive has run its frames; the
        // listeners filled in the rest as it went.
        result.position = rat->position();
        result.frames = engine.frameCount();
        return result;
    }
};

TEST_F(Replay, ARecordedRunReplaysToTheSameState) {
    std::vector<std::pair<uint64_t, InputEvent>> recorded;
    Outcome live = play([&](engine::Engine& engine) {
        // Collects each input event with its frame, in the form fromRecording() takes.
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
        for (int arrow : {engine::keys::Left, engine::keys::Up, engine::keys::Down}) {
            game.keyDown(arrow);
            game.runFrames(2);
            game.keyUp(arrow);
            game.runFrames(1);
        }
        game.keyDown(69);  // 'E', which no name stands for
        game.keyDown((1 << 30) + 58);
        game.keyDown(engine::keys::Down);
        game.runFrames(1);
        // Released before the end, so it must be missing from the held keys, while 'a', 69 and the
        // second press of Down remain.
        game.keyUp((1 << 30) + 58);
        game.touchDown(123.4567f, 200.0001f);
        game.runFrames(1);
        game.touchMove(123.4567f, 300.0003f);
        game.runFrames(30);  // idle to the end
    });
    std::string text = Script::fromRecording(recorded, 42, "", live.frames);
    Script script;
    std::string error;
    ASSERT_TRUE(script.parse(text, error)) << error << "\n" << text;
    Outcome replayed = play([&](engine::Engine& engine) {
        engine::ScriptPlayer player(script, nullptr);
        // The hook refers to the local player, so the frames have to be run inside this lambda,
        // while the player still exists.
        engine.setFrameStartHook([&player](uint64_t frame) { player.atFrameStart(frame); });
        game.runFrames(static_cast<int>(script.lastFrame()) + 1);
    });
    EXPECT_EQ(replayed.position, live.position);
    EXPECT_EQ(replayed.touches, live.touches);
    EXPECT_EQ(replayed.draws, live.draws);
    EXPECT_EQ(replayed.held, live.held);
    EXPECT_EQ(replayed.frames, live.frames) << text;
    // Fixed values as well, since two runs that both ignored their input would agree with each
    // other.
    EXPECT_EQ(live.held, (std::set<int>{'a', 69, engine::keys::Down}));
    EXPECT_EQ(live.position, engine::Vec2(123.4567f, 300.0003f));
}

}  // namespace
