/*
 * Checks that armatures load from their files, play, report events and pose their bones, using two
 * small fixture files in a headless game. Each test takes an armature from the fixture, which puts
 * it in the running scene and records its movement events, then advances game time by a chosen
 * amount and compares events, frame numbers or bone pictures with values worked out by hand. The
 * store, the engine and the log sink are shared by the whole process, so the fixture resets the
 * store and sink around each test. The later tests turn to the store itself: registration, removal
 * and the single log line a refused file must give.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Armature.h"
#include "engine/ArmatureStore.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Picture.h"
#include "support/HeadlessGame.h"

using engine::Armature;
using engine::ArmatureStore;
using engine::LoopMode;
using engine::MovementEvent;

namespace {

// The trailing slash lets a bare file name be appended directly.
const std::string kData = std::string(NIBBLEWICK_TEST_DATA) + "/armature/";

// The fixtures run at 10 animation frames a second: at 60 game frames a second, one animation
// frame every 6 game frames. "swing" loops over 10 frames (1 s) with the event "half" on frame 5;
// "once" plays 5 frames (0.5 s) without looping.
class ArmatureTest : public ::testing::Test {
  protected:
    // The order matters: the store is emptied before the two fixture files are registered, and the
    // log sink goes in before the loading so that its warnings reach this object. A failed ASSERT
    // here ends the set-up, and the test body is then not run.
    void SetUp() override {
        engine::Files::instance().setSearchPaths({"small", "music"});
        engine::Engine::instance().setContentScaleFactor(1);
        ArmatureStore::instance().clear();
        engine::setLogSink(
            [this](engine::LogLevel level, const std::string&, const std::string& line) {
                // Relies on the log levels being ordered by severity; anything below Warn is
                // dropped, so tests can count lines exactly.
                if (level >= engine::LogLevel::Warn) warnings.push_back(line);
            });
        ASSERT_TRUE(ArmatureStore::instance().addArmatureFile(kData + "ticker.ExportJson"));
        ASSERT_TRUE(ArmatureStore::instance().addArmatureFile(kData + "poser.ExportJson"));
        auto scene = engine::Scene::create();
        // The raw pointer is taken before the scene is moved into the engine, because the unique
        // owner is empty afterwards.
        scene_ = scene.get();
        engine::Engine::instance().runWithScene(std::move(scene));
        // Whatever the set-up logged is forgotten, so a test that expects one warning counts only
        // its own.
        warnings.clear();
    }

    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to be gone before the fixture is
        // destroyed.
        engine::setLogSink(nullptr);
        ArmatureStore::instance().clear();
    }

    // An armature in the running scene whose movement events are recorded.
    Armature* add(const std::string& name) {
        // The scene becomes the owner and the caller gets a plain pointer, valid until the
        // armature is removed from its parent or the scene goes away. Tests that set their own
        // handler replace the recording one below, so they must push the events themselves.
        Armature* armature = scene_->addChild(Armature::create(name));
        if (armature)
            armature->setMovementHandler([this](Armature*, MovementEvent type, const std::string&) {
                events.push_back(type);
            });
        return armature;
    }

    int count(MovementEvent type) const {
        int n = 0;
        // The comparison yields 0 or 1, which is added up.
        for (MovementEvent e : events) n += e == type;
        return n;
    }

    HeadlessGame game;
    engine::Scene* scene_ = nullptr;
    std::vector<MovementEvent> events;
    std::vector<std::string> warnings;
};

TEST_F(ArmatureTest, LoopingMovementReportsStartThenOneLoopCompletePerPass) {
    Armature* armature = add("Ticker");
    armature->play(0);
    // 2.5 s is 25 animation frames: the loop wraps at 10 and at 20 and stands at 5. The tolerance
    // of 0.2 below leaves room for one game frame, which moves the animation by 10/60, about 0.17.
    game.runSeconds(2.5);
    EXPECT_EQ(events, (std::vector<MovementEvent>{MovementEvent::Start, MovementEvent::LoopComplete,
                                                  MovementEvent::LoopComplete}));
    EXPECT_TRUE(armature->isPlaying());
    EXPECT_NEAR(armature->currentFrame(), 5.0f, 0.2f);
}

TEST_F(ArmatureTest, NonLoopingPassCompletesOnceAndHoldsItsLastFrame) {
    Armature* armature = add("Ticker");
    armature->play(1);
    // Four times the length of the pass, so a second Complete would show up in the list if the end
    // were reported more than once.
    game.runSeconds(2);
    EXPECT_EQ(events, (std::vector<MovementEvent>{MovementEvent::Start, MovementEvent::Complete}));
    EXPECT_FALSE(armature->isPlaying());
    // Exact equality is meant: the position is clamped to the last frame, not left slightly past
    // it.
    EXPECT_EQ(armature->currentFrame(), 5.0f);
    armature->resume();
    EXPECT_FALSE(armature->isPlaying()) << "a finished pass is restarted only by play";
}

TEST_F(ArmatureTest, LoopModeOverridesTheFile) {
    struct Case {
        int movement;
        LoopMode mode;
        int completes, loopCompletes;
    };
    // In 3.7 s "swing" (1 s) completes 3 loops, and "once" (0.5 s) forced to loop completes 7,
    // since 3.7 / 0.5 is 7.4. With looping off there is one Complete, however much time is left.
    const Case cases[] = {
        {0, LoopMode::AsAuthored, 0, 3},
        {0, LoopMode::Off, 1, 0},
        {1, LoopMode::AsAuthored, 1, 0},
        {1, LoopMode::On, 0, 7},
    };
    for (const Case& c : cases) {
        events.clear();
        Armature* armature = add("Ticker");
        armature->play(c.movement, c.mode);
        game.runSeconds(3.7);
        EXPECT_EQ(count(MovementEvent::Complete), c.completes) << "movement " << c.movement;
        EXPECT_EQ(count(MovementEvent::LoopComplete), c.loopCompletes) << "movement " << c.movement;
        // Taken out of the scene so that it cannot go on adding events to the list that the next
        // case counts.
        armature->removeFromParent();
    }
}

TEST_F(ArmatureTest, SpeedScaleChangesThePace) {
    struct Case {
        float speed;
        int loopCompletes;
    };
    // Loops expected in 2.3 s are the whole part of 2.3 times the speed: 2.3, 4.6, 1.15 and 0.
    // None lies on a loop boundary, so a frame of rounding cannot change the count. Speed 0 still
    // plays but never advances.
    for (Case c : {Case{1, 2}, Case{2, 4}, Case{0.5f, 1}, Case{0, 0}}) {
        events.clear();
        Armature* armature = add("Ticker");
        armature->setSpeedScale(c.speed);
        armature->play(0);
        game.runSeconds(2.3);
        EXPECT_EQ(count(MovementEvent::LoopComplete), c.loopCompletes) << "speed " << c.speed;
        armature->removeFromParent();
    }
}

TEST_F(ArmatureTest, PauseHoldsThePoseAndResumeGoesOn) {
    Armature* armature = add("Ticker");
    armature->play(0);
    // Stops at about frame 3, well inside the first pass.
    game.runSeconds(0.3);
    const float frame = armature->currentFrame();
    armature->pause();
    EXPECT_FALSE(armature->isPlaying());
    // Long enough for five loops if the pause did not hold.
    game.runSeconds(5);
    EXPECT_EQ(armature->currentFrame(), frame);
    EXPECT_EQ(count(MovementEvent::LoopComplete), 0);
    armature->resume();
    // 0.3 s before the pause and 0.8 s after it make 1.1 s of play, just past one loop. Restarting
    // from frame 0 on resume would give only 0.8 s and no loop.
    game.runSeconds(0.8);
    EXPECT_EQ(count(MovementEvent::LoopComplete), 1);
}

TEST_F(ArmatureTest, PausedEngineHoldsEveryArmature) {
    Armature* armature = add("Ticker");
    armature->play(0);
    game.runSeconds(0.3);
    const float frame = armature->currentFrame();
    // Stops time for the whole engine; the armature's own playing state stays as it was, which is
    // why no call to its resume is needed below.
    engine::Engine::instance().pause();
    game.runSeconds(5);
    EXPECT_EQ(armature->currentFrame(), frame);
    EXPECT_TRUE(armature->isPlaying()) << "the engine's pause is not the armature's";
    engine::Engine::instance().resume();
    // As with the armature's own pause, 0.3 s and 0.8 s add up to one completed loop only if the
    // position was kept.
    game.runSeconds(0.8);
    EXPECT_EQ(count(MovementEvent::LoopComplete), 1);
}

TEST_F(ArmatureTest, HandlerThatPausesOnLoopCompleteGetsOnePass) {
    // The rooms' usual rule: the end of one pass pauses the armature (and often hides it).
    Armature* armature = add("Ticker");
    // Replaces the recording handler from add, so it records the events itself. It also checks
    // that each event carries the movement's name and not the armature's.
    armature->setMovementHandler([this](Armature* a, MovementEvent type, const std::string& name) {
        events.push_back(type);
        EXPECT_EQ(name, "swing");
        if (type == MovementEvent::LoopComplete) {
            a->pause();
            a->setVisible(false);
        }
    });
    armature->play(0);
    // Four passes' worth of time: the pause made inside the handler must take effect at once, or
    // more loops would be counted.
    game.runSeconds(4);
    EXPECT_EQ(count(MovementEvent::LoopComplete), 1);
    armature->resume();
    // The paused armature goes on from the pass boundary, so 1.1 s brings exactly one more loop,
    // after which the handler pauses it again.
    game.runSeconds(1.1);
    EXPECT_EQ(count(MovementEvent::LoopComplete), 2);
}

TEST_F(ArmatureTest, HandlerMayStartAnotherMovement) {
    Armature* armature = add("Ticker");
    armature->setMovementHandler([this](Armature* a, MovementEvent type, const std::string&) {
        events.push_back(type);
        // Calls play from inside the armature's own event, so the update that raised the event
        // must cope with its movement being replaced. The second movement ends with Complete, not
        // LoopComplete, so the handler does not start it again.
        if (type == MovementEvent::LoopComplete) a->play(1);
    });
    armature->play(0);
    // 1 s of "swing" and 0.5 s of "once" fit into 2 s, with time to spare to show that nothing
    // follows.
    game.runSeconds(2);
    EXPECT_EQ(events, (std::vector<MovementEvent>{MovementEvent::Start, MovementEvent::LoopComplete,
                                                  MovementEvent::Start, MovementEvent::Complete}));
    EXPECT_EQ(armature->currentMovementIndex(), 1);
}

TEST_F(ArmatureTest, HiddenArmatureKeepsPlaying) {
    Armature* armature = add("Ticker");
    armature->setVisible(false);
    armature->play(0);
    // Visibility affects drawing only: the loop at 1 s is still reported.
    game.runSeconds(1.2);
    EXPECT_EQ(count(MovementEvent::LoopComplete), 1);
}

TEST_F(ArmatureTest, FrameEventsGiveTheirOriginAndCurrentFrame) {
    struct Case {
        float speed;
        int currentFrame;  // 10 frames a second at speed 12 moves 2 frames per game frame
    };
    // At speed 1 the event is reported when the animation reaches frame 5. At speed 12 the
    // positions are 2, 4, 6, so frame 5 is stepped over and reported from frame 6: origin stays 5,
    // current is 6.
    for (Case c : {Case{1, 5}, Case{12, 6}}) {
        struct Seen {
            std::string bone, name;
            int origin, current;
        };
        // Captured by reference in the handler, so the armature must leave the scene before this
        // vector goes out of scope at the end of the case.
        std::vector<Seen> seen;
        Armature* armature = add("Ticker");
        armature->setFrameHandler(
            [&](const std::string& bone, const std::string& name, int origin, int current) {
                seen.push_back({bone, name, origin, current});
            });
        armature->setSpeedScale(c.speed);
        armature->play(0);
        // Dividing by the speed gives 7.5 animation frames in both cases: past the event on frame
        // 5 and short of the wrap at 10, hence exactly one event.
        game.runSeconds(0.75 / c.speed);
        ASSERT_EQ(seen.size(), 1u) << "speed " << c.speed;
        EXPECT_EQ(seen[0].bone, "arm");
        EXPECT_EQ(seen[0].name, "half");
        EXPECT_EQ(seen[0].origin, 5);
        EXPECT_EQ(seen[0].current, c.currentFrame);
        armature->removeFromParent();
    }
}

TEST_F(ArmatureTest, BonesFollowTheirParentAndKeyframes) {
    Armature* armature = add("Poser");
    armature->setPosition(300, 200);
    engine::Picture* root = armature->bonePicture("root");
    engine::Picture* eye = armature->bonePicture("eye");
    // Both pictures are dereferenced below, so the test has to stop here if either is missing.
    ASSERT_TRUE(root && eye);
    // The bone-space origin sits at the armature's position.
    engine::Vec2 origin = armature->convertToWorldSpace(root->position());
    EXPECT_NEAR(origin.x, 300, 1e-3);
    EXPECT_NEAR(origin.y, 200, 1e-3);

    struct Case {
        // Measured from the start of play, not from the previous case; the loop below runs only
        // the difference.
        double seconds;  // since play
        float offsetX, offsetY, rotation;
        const char* picture;
        int opacity;
    };
    // Root turned 90 degrees clockwise and doubled: the eye's (10, 0) lies 20 below it.
    const Case cases[] = {
        {0.0, 0, -20, 100, "rat/eye.png", 255},
        {0.5, 0, -30, 100, "rat/eye.png", 255},  // frame 5: held by the step tween from frame 4
        {2.0, 0, -30, 100, "rat/eye_closed.png", 0},
    };
    // Play comes before the first case, which runs 0 s and therefore checks the pose that play
    // itself sets.
    armature->play(0);
    double elapsed = 0;
    for (const Case& c : cases) {
        game.runSeconds(c.seconds - elapsed);
        elapsed = c.seconds;
        // Both positions are in the same space, so subtracting them leaves the eye's offset from
        // its parent, whatever the armature's own position. An offset of -30 is 15 units in the
        // root's space, doubled. The rotation of 100 is the root's 90 plus 10 of the eye's own.
        engine::Vec2 offset = eye->position() - root->position();
        EXPECT_NEAR(offset.x, c.offsetX, 1e-3) << "at " << c.seconds << " s";
        EXPECT_NEAR(offset.y, c.offsetY, 1e-3) << "at " << c.seconds << " s";
        EXPECT_NEAR(eye->rotation(), c.rotation, 1e-3);
        EXPECT_EQ(eye->scaleX(), 2.0f);
        EXPECT_EQ(eye->file(), c.picture);
        EXPECT_EQ(eye->opacity(), c.opacity);
    }
}

TEST_F(ArmatureTest, BonesDrawAtTheArmaturesGlobalDepthAndOpacity) {
    Armature* armature = add("Poser");
    armature->setGlobalDepth(3);
    armature->setOpacity(100);
    // One frame lets the values set on the armature reach its bone pictures before they are read.
    game.runFrames(1);
    engine::Picture* eye = armature->bonePicture("eye");
    EXPECT_EQ(eye->globalDepth(), 3);
    EXPECT_EQ(eye->displayedOpacity(), 100);
}

TEST_F(ArmatureTest, FileIsLoadedOnceAndCanBeRemoved) {
    // The process id keeps test processes running side by side from using the same file.
    auto path = std::filesystem::temp_directory_path() /
                ("nibblewick-armature-" + std::to_string(::getpid()) + ".ExportJson");
    std::filesystem::copy_file(kData + "ticker.ExportJson", path,
                               std::filesystem::copy_options::overwrite_existing);
    ArmatureStore& store = ArmatureStore::instance();
    // Drops the registration made in SetUp, so that "Ticker" can only come from the copy.
    store.removeArmatureFile(kData + "ticker.ExportJson");
    ASSERT_TRUE(store.addArmatureFile(path.string()));
    // With the file gone, the next call can succeed only from what the store already holds.
    std::filesystem::remove(path);
    EXPECT_TRUE(store.addArmatureFile(path.string())) << "a second registration reads nothing";
    Armature* made = add("Ticker");
    ASSERT_NE(made, nullptr);

    store.removeArmatureFile(path.string());
    EXPECT_FALSE(store.hasFile(path.string()));
    EXPECT_EQ(store.find("Ticker"), nullptr);
    // The armature was made before the removal and still has to play a full loop of 1 s, so its
    // data must outlive the store's entry.
    made->play(0);
    game.runSeconds(1.2);
    EXPECT_EQ(count(MovementEvent::LoopComplete), 1)
        << "armatures keep the data they were made from";
    EXPECT_FALSE(store.addArmatureFile(path.string())) << "removed means read again next time";
    // The one warning is for the failed read just above; the lookup of a removed name has logged
    // nothing.
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(ArmatureTest, UnknownNameGivesNullAndOneLogLine) {
    EXPECT_EQ(Armature::create("NoSuchRat"), nullptr);
    // An ASSERT, because the next line reads the first entry.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("NoSuchRat"), std::string::npos);
}

TEST_F(ArmatureTest, UnknownMovementIndexIsIgnored) {
    Armature* armature = add("Ticker");
    // An index past the last movement must be refused without a Start event and without an
    // exception, leaving a warning as the only trace.
    armature->play(7);
    game.runSeconds(1);
    EXPECT_FALSE(armature->isPlaying());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(ArmatureTest, DamagedFilesGiveOneLogLineAndLoadNothing) {
    // Bone "b" hangs from "a", so the movement cases have two valid bone names and anything else
    // is unknown.
    const std::string bones = R"("bones": [{"name": "a"}, {"name": "b", "parent": "a"}])";
    // Wraps one movement in an otherwise valid armature called "Broken", so that only the movement
    // can be the reason for refusal.
    auto file = [&](const std::string& movement) {
        return R"({"armatures": [{"name": "Broken", )" + bones + R"(, "movements": [)" + movement +
               "]}]}";
    };
    std::string manyBones = R"({"name": "b0"})";
    // "b0" and 256 more make 257 bones, one over the limit.
    for (int i = 1; i <= 256; ++i) manyBones += R"(, {"name": "b)" + std::to_string(i) + "\"}";
    struct Case {
        std::string text;
        const char* reason;  // part of the log line
    };
    // Each file has one fault, and the reason must name it. A movement of 4 frames has keyframes
    // on 0..4, so 5 is outside; one of 2 frames has room for three, so four are too many. 1e300 is
    // valid JSON but does not fit a float. The 100000 open brackets must fail as a parse error,
    // not exhaust the stack. Control characters from a file must reach the log escaped, as in the
    // last case.
    const Case cases[] = {
        {"{\"armatures\": [", "not valid JSON"},
        {"[]", "one object"},
        {R"({"version": 2, "armatures": []})", "version 2"},
        {R"({"armatures": {}})", "'armatures' must be a list"},
        {R"({"armatures": [{"name": "X", "bones": [{"name": "b", "parent": "a"}], "movements": []}]})",
         "unknown parent 'a'"},
        {R"({"armatures": [{"name": "X", "bones": [{"name": "a"}, {"name": "a"}], "movements": []}]})",
         "appears twice"},
        {R"({"armatures": [{"name": "X", "bones": [{"name": "a", "x": "left"}], "movements": []}]})",
         "'x' must be a number"},
        {R"({"armatures": [{"name": "X", "frameRate": 0, "bones": [], "movements": []}]})",
         "'frameRate'"},
        {file(R"({"name": "m", "frames": 0})"), "'frames' must be at least 1"},
        {file(R"({"name": "m", "frames": 4, "tracks": {"c": [{"frame": 0}]}})"),
         "unknown bone 'c'"},
        {file(R"({"name": "m", "frames": 4, "tracks": {"a": [{"frame": 5}]}})"), "outside 0..4"},
        {file(R"({"name": "m", "frames": 4, "tracks": {"a": [{"frame": 1}, {"frame": 1}]}})"),
         "two keyframes on frame 1"},
        {file(R"({"name": "m", "frames": 4, "tracks": {"a": [{"frame": 1, "tween": "wobble"}]}})"),
         "unknown tween"},
        {file(R"({"name": "m", "frames": 4, "tracks": {"a": [{"frame": 1, "display": 2}]}})"),
         "not one of the bone's displays"},
        {file(R"({"name": "m", "frames": 4, "tracks": {"a": [{"frame": 1, "opacity": 300}]}})"),
         "0..255"},
        {file(R"({"name": "m", "frames": 4, "events": [{"frame": 2, "name": "e", "bone": "z"}]})"),
         "unknown bone 'z'"},
        // Hostile files: nothing is sized from a number in the file beyond what animations need.
        {file(R"({"name": "m", "frames": 416444421, "tracks": {"a": [{"frame": 0}]}})"),
         "'frames' must be at most 10000"},
        {file(R"({"name": "m", "frames": 2147483647})"), "'frames' must be at most 10000"},
        {file(R"({"name": "m", "frames": 2, "tracks": {"a": [{"frame": 0}, {"frame": 1},
                  {"frame": 2}, {"frame": 0}]}})"),
         "more keyframes than the movement has frames"},
        {R"({"armatures": [{"name": "X", "bones": [)" + manyBones + R"(], "movements": []}]})",
         "more than 256 bones"},
        {R"({"armatures": [{"name": "X", "bones": [{"name": "a", "x": 1e300}], "movements": []}]})",
         "'x' must be a number"},
        {std::string(100000, '['), "not valid JSON"},
        {R"({"armatures": [{"name": "X", "bones": [{"name": "b", "parent": "\u001b[2J\u0007"}],
             "movements": []}]})",
         "unknown parent '\\x1b[2J\\x07'"},
    };
    auto path = std::filesystem::temp_directory_path() /
                ("nibblewick-broken-" + std::to_string(::getpid()) + ".ExportJson");
    for (const Case& c : cases) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the store opens it; opening also truncates the previous case's text.
        std::ofstream(path) << c.text;
        warnings.clear();
        // The same path is used for each case, so a refused file must not count as registered:
        // otherwise the next case would return true without being read.
        EXPECT_FALSE(ArmatureStore::instance().addArmatureFile(path.string())) << c.text;
        ASSERT_EQ(warnings.size(), 1u) << c.text;
        EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
        // Neither name used by the cases may be left in the store, not even half loaded.
        EXPECT_EQ(ArmatureStore::instance().find("Broken"), nullptr);
        EXPECT_EQ(ArmatureStore::instance().find("X"), nullptr);
    }
    std::filesystem::remove(path);
}

TEST_F(ArmatureTest, MissingFileGivesOneLogLine) {
    // Not an absolute path, so this also covers a name that the search paths do not resolve.
    EXPECT_FALSE(ArmatureStore::instance().addArmatureFile("Movement/NotThere.ExportJson"));
    EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
