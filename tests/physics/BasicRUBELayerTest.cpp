/*
 * Runs rooms loaded from physics scene files inside a headless game and checks their whole life:
 * loading, stepping, drawing, clearing and loading again. A small room subclass reads its file
 * name and scale from static settings and counts the calls to its own hooks, and a log sink
 * collects warnings and errors. The fixture's run function sets the file, builds the room and
 * makes it the running scene, after which tests advance frames. Files that are missing, damaged or
 * lacking required names must leave a room that is not live, with one logged line giving the
 * reason.
 */
#include "physics/BasicRUBELayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "physics/SceneNames.h"
#include "support/HeadlessGame.h"
#include "support/TempPath.h"

namespace {

// The macro comes from the build and is joined as a string, so the data is found whatever the
// working directory is.
const std::string kData = std::string(NIBBLEWICK_TEST_DATA) + "/physics/";

// A room on any file, with its own view, counting how often its own code runs.
class TestRoom : public BasicRUBELayer {
  public:
    // Static because createRoom is called without arguments. Both settings have to be in place
    // before a room is built, and they carry over until something sets them again.
    static inline std::string file = "jointTypes.json";
    static inline float scaleDivisor = 10;
    std::string getFilename() const override { return file; }
    float initialWorldScale() const override {
        // The scale is in pixels per world unit: with a design height of 480 and a divisor of 10,
        // it is 48.
        return engine::Engine::instance().designSize().height / scaleDivisor;
    }
    void afterLoadProcessing(b2dJson*) override { ++loads; }
    void roomUpdate(float) override { ++updates; }
    using BasicRUBELayer::destroyBody;
    // Counts completed loads. It stays 0 when the file cannot be loaded or a required name is
    // absent, and reaches 2 if the same room is loaded again.
    int loads = 0;
    int updates = 0;
};

// Warnings and errors logged while it lives.
class LogLines {
  public:
    LogLines() {
        // The sink holds this object's address, so it must be removed before the object goes; the
        // destructor does that. The sink is global, so two of these alive at once would take it
        // from each other.
        engine::setLogSink(
            [this](engine::LogLevel level, const std::string&, const std::string& line) {
                if (level >= engine::LogLevel::Warn) lines.push_back(line);
            });
    }
    ~LogLines() { engine::setLogSink(nullptr); }
    std::vector<std::string> lines;
};

class RoomTest : public testing::Test {
  protected:
    // Tests change the static settings, so they are put back here, before each test, and none
    // depends on the one that ran before.
    void SetUp() override {
        game.start("BasicRUBELayer");
        TestRoom::file = "jointTypes.json";
        TestRoom::scaleDivisor = 10;
    }
    // Builds the room and makes it the running scene.
    TestRoom* run(const std::string& file) {
        TestRoom::file = file;
        auto room = BasicRUBELayer::createRoom<TestRoom>();
        // The pointer is taken before the move, which leaves room empty. The scene then owns the
        // room, so the pointer is good only while that scene exists.
        TestRoom* raw = room.get();
        engine::Engine::instance().replaceScene(engine::Scene::holding(std::move(room)));
        // After this frame the new room is the running scene, and a live room has already had its
        // first update.
        game.runFrames(1);
        return raw;
    }
    HeadlessGame game;
};

TEST_F(RoomTest, TheBaseSceneShowsTheJointPlaygroundMoving) {
    // The first child of the base scene is the room itself.
    auto* room = dynamic_cast<BasicRUBELayer*>(game.runningScene()->children().at(0));
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->getWorld(), nullptr);
    EXPECT_TRUE(room->isLive());
    EXPECT_GT(room->imageInfos().size(), 10u);
    BasicRUBELayer::RUBEImageInfo* sail = room->imageInfoNamed("windmillSail");
    ASSERT_NE(sail, nullptr);
    float before = sail->sprite->rotation();
    game.runFrames(30);
    EXPECT_NE(sail->sprite->rotation(), before);  // the windmill's motor turns it
    EXPECT_EQ(sail->sprite->position().x, sail->body->GetPosition().x);
}

TEST_F(RoomTest, AMissingFileGivesAWhiteRoomThatSurvivesFrames) {
    // Created before the room, since the message is logged while the file is being loaded.
    LogLines log;
    TestRoom* room = run("Level1/no-such-room.json");
    game.runFrames(3);
    EXPECT_EQ(room->getWorld(), nullptr);
    EXPECT_FALSE(room->isLive());
    EXPECT_EQ(room->loads, 0);
    EXPECT_EQ(room->updates, 0);
    EXPECT_TRUE(room->imageInfos().empty());
    EXPECT_EQ(room->color(), engine::colors::white);
    EXPECT_EQ(room->opacity(), 255);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Level1/no-such-room.json"), std::string::npos);
}

TEST_F(RoomTest, ADamagedFileIsLoggedOnceAndLeavesTheRoomEmpty) {
    LogLines log;
    TestRoom* room = run(kData + "damaged.json");
    EXPECT_EQ(room->getWorld(), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("damaged.json"), std::string::npos);
    // The logged line has to carry the reason as well as the file name.
    EXPECT_NE(log.lines[0].find("degenerate"), std::string::npos);
}

TEST_F(RoomTest, AHostileFileGivesAWhiteRoomAndOneLineSayingWhy) {
    // What fuzzing and attackers found; each once crashed or aborted the game.
    const std::string kept = std::string(NIBBLEWICK_TEST_DATA) + "/fuzz/sceneFile/";
    // Each pair holds a file and a phrase that its log line must contain, so a file refused for
    // some other reason does not pass.
    const std::pair<const char*, const char*> cases[] = {
        {"polygon-as-number.json", "\"polygon\" is not an object"},
        {"circle-as-string.json", "\"circle\" is not an object"},
        {"gear-over-static-bodies.json", "not dynamic"},
        {"density-1e38.json", "mass is not finite"},
        {"render-order-1e20.json", "\"renderOrder\" is out of range"},
        {"nesting-100k.json", "not JSON"},
    };
    for (const auto& [file, reason] : cases) {
        // A new log for each file, so the count of one line applies to that file alone.
        LogLines log;
        TestRoom* room = run(kept + file);
        game.runFrames(3);
        EXPECT_EQ(room->getWorld(), nullptr) << file;
        EXPECT_FALSE(room->isLive()) << file;
        EXPECT_EQ(room->color(), engine::colors::white) << file;
        ASSERT_EQ(log.lines.size(), 1u) << file;
        EXPECT_NE(log.lines[0].find(file), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(reason), std::string::npos) << log.lines[0];
    }
}

TEST_F(RoomTest, AFileWithoutARequiredNameLeavesTheRoomInert) {
    // Static, so the names are registered once and stay registered until the program ends. The
    // file has the ball but neither "rat" nor the joint "lift".
    static SceneNamesRegistration names(kData + "needs-names.json",
                                        {requireBody("ball", b2_dynamicBody), requireBody("rat"),
                                         requireJoint("lift", e_prismaticJoint)});
    LogLines log;
    TestRoom* room = run(kData + "needs-names.json");
    // The world does exist here, unlike after a damaged file; only the room's own code and the
    // stepping are held back.
    b2Body* ball = room->getWorld()->GetBodyList();
    b2Vec2 start = ball->GetPosition();
    game.runFrames(10);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("needs-names.json"), std::string::npos);
    EXPECT_NE(log.lines[0].find("body \"rat\""), std::string::npos);
    EXPECT_NE(log.lines[0].find("prismatic joint \"lift\""), std::string::npos);
    // Only names that were not found are listed, so the ball, which is there, must not appear.
    EXPECT_EQ(log.lines[0].find("ball"), std::string::npos);
    EXPECT_FALSE(room->isLive());
    EXPECT_EQ(room->loads, 0);
    EXPECT_EQ(room->updates, 0);
    // Ten frames would have moved a dynamic body under gravity; an unchanged position shows that
    // the world was not stepped.
    EXPECT_EQ(ball->GetPosition(), start);
    // Its pictures still show where the file puts them.
    EXPECT_EQ(room->imageInfos().size(), 1u);
}

TEST_F(RoomTest, ALiveRoomRunsItsOwnCodeEveryFrame) {
    TestRoom* room = run("jointTypes.json");
    // The frame inside run has already counted, so the five frames are measured from here.
    int before = room->updates;
    game.runFrames(5);
    EXPECT_EQ(room->loads, 1);
    EXPECT_EQ(room->updates, before + 5);
}

TEST_F(RoomTest, EachFrameStepsExactly1Over60WhateverTheFrameTime) {
    TestRoom* room = run(kData + "ball.json");
    b2Body* ball = room->getWorld()->GetBodyList();
    ball->SetLinearVelocity({0, 0});
    // Called directly with a frame time of half a second. One step of 1/60 under a gravity of -10
    // gives a speed of about -0.167, while stepping by the time passed in would give -5.
    room->update(0.5f);
    EXPECT_FLOAT_EQ(ball->GetLinearVelocity().y, -10.0f / 60.0f);
}

TEST_F(RoomTest, DefaultScaleIs48AndHeightOver50Is9Point6) {
    TestRoom::scaleDivisor = 10;
    EXPECT_FLOAT_EQ(BasicRUBELayer::createRoom<TestRoom>()->scale(), 48.0f);
    TestRoom::scaleDivisor = 50;
    // 480 / 50 = 9.6. The divisor is read when the room is built, so it is set before each
    // createRoom call.
    EXPECT_FLOAT_EQ(BasicRUBELayer::createRoom<TestRoom>()->scale(), 9.6f);
    auto room = BasicRUBELayer::create();
    // 400 is half the window width of 800, so world x = 0 lies in the middle of the screen.
    EXPECT_EQ(room->position(), engine::Vec2(400, 0));
    EXPECT_EQ(room->anchor(), engine::Vec2(0, 0));
}

TEST_F(RoomTest, ScreenAndWorldConversionsAreInverse) {
    auto room = BasicRUBELayer::create();
    const struct View {
        engine::Vec2 offset;
        float scale;
    } views[] = {{{400, 0}, 48}, {{400, 240}, 9.6f}, {{416, 296}, 9.6f}, {{-120.5f, 33}, 400}};
    const engine::Vec2 points[] = {{0, 0}, {800, 480}, {123.25f, 401.5f}, {-50, 900}};
    for (const View& view : views) {
        room->setPosition(view.offset);
        room->setScale(view.scale);
        for (engine::Vec2 p : points) {
            engine::Vec2 back = room->worldToScreen(room->screenToWorld(p));
            EXPECT_NEAR(back.x, p.x, 1e-3) << view.scale;
            EXPECT_NEAR(back.y, p.y, 1e-3) << view.scale;
        }
    }
    // Screen y runs down from the top: the bottom-centre screen point is world (0, 0).
    room->setPosition({400, 0});
    room->setScale(48);
    // The x is (400 - 400) / 48 = 0. The y is turned over first, 480 - 480 = 0, and so stays 0.
    b2Vec2 w = room->screenToWorld({400, 480});
    EXPECT_FLOAT_EQ(w.x, 0);
    EXPECT_FLOAT_EQ(w.y, 0);
    // One unit right is 400 + 48 = 448. Ten units up are 480 pixels, which reaches the top edge, y
    // = 0.
    EXPECT_EQ(room->worldToScreen({1, 10}), engine::Vec2(448, 0));
}

TEST_F(RoomTest, ClearingTwiceLeavesAnEmptyRoom) {
    TestRoom* room = run("jointTypes.json");
    // Children that are not pictures must survive clearing, so their number is taken while the
    // room is still full.
    size_t childrenWithoutPictures = room->children().size() - room->imageInfos().size();
    room->clear();
    // The second call meets a room with no world and no pictures, and must change nothing.
    room->clear();
    game.runFrames(2);
    EXPECT_EQ(room->getWorld(), nullptr);
    EXPECT_TRUE(room->imageInfos().empty());
    EXPECT_EQ(room->children().size(), childrenWithoutPictures);
    room->loadWorld();  // and it loads again from nothing
    EXPECT_NE(room->getWorld(), nullptr);
    // One load came from run and the other from the call above.
    EXPECT_EQ(room->loads, 2);
}

TEST_F(RoomTest, ImagesBecomePicturesAsTheFileDescribes) {
    TestRoom* room = run(kData + "images.json");
    // The missing picture is skipped; the others load.
    EXPECT_EQ(room->imageInfos().size(), 3u);
    EXPECT_EQ(room->imageInfoNamed("missingPicture"), nullptr);

    const auto* onBody = room->imageInfoNamed("onBody");
    ASSERT_NE(onBody, nullptr);
    engine::Picture* sprite = onBody->sprite;
    // The fraction is cut off towards zero: 2.7 becomes 2, and -1.5 further down becomes -1 where
    // rounding down would give -2.
    EXPECT_EQ(sprite->localDepth(), 2);  // render order 2.7
    EXPECT_TRUE(sprite->flipX());
    EXPECT_EQ(sprite->color(), (engine::Color3{10, 20, 30}));
    // This is the tint's alpha alone. The image's own opacity of 0.5 is kept in the info and not
    // multiplied in, which would have given 100.
    EXPECT_EQ(sprite->opacity(), 200);
    float height = sprite->contentSize().height;
    // The image is 2 world units high, so the scale divides that by the picture's height in
    // pixels. At 64 pixels it would be 0.03125, and the width uses the same figure times the
    // aspect of 1.5.
    EXPECT_FLOAT_EQ(sprite->scaleY(), 2 / height);
    EXPECT_FLOAT_EQ(sprite->scaleX(), 1.5f * 2 / height);
    EXPECT_EQ(onBody->opacity, 0.5f);
    EXPECT_EQ(onBody->colorTint, (std::array<int, 4>{10, 20, 30, 200}));

    EXPECT_EQ(room->imageInfoNamed("free")->sprite->localDepth(), -1);  // render order -1.5
    // Tint alpha 0 hides a picture whatever the image's opacity.
    EXPECT_EQ(room->imageInfoNamed("invisible")->sprite->opacity(), 0);
}

TEST_F(RoomTest, PicturesFollowTheirBodies) {
    TestRoom* room = run(kData + "images.json");
    // A body at angle pi/2 turns the centre offset (1, 0) into one unit above the body.
    const auto* onBody = room->imageInfoNamed("onBody");
    b2Body* body = onBody->body;
    EXPECT_NEAR(onBody->sprite->position().x, body->GetPosition().x, 1e-5);
    EXPECT_NEAR(onBody->sprite->position().y, body->GetPosition().y + 1, 1e-5);
    // Box2D angles are radians and grow counterclockwise, while picture rotation is in degrees and
    // runs the other way. The body's pi/2 and the image's own 0.25 add up to about 1.82 radians,
    // or -104.3 degrees.
    EXPECT_NEAR(onBody->sprite->rotation(), (-1.5707963f - 0.25f) * 57.29578f, 1e-3);
    // Without a body a picture stays at its centre, turned by minus its angle.
    const auto* free = room->imageInfoNamed("free");
    EXPECT_EQ(free->sprite->position(), engine::Vec2(-4, 1));
    EXPECT_FLOAT_EQ(free->sprite->rotation(), -0.5f * 57.29578f);

    // At angle 0 the centre offset (1, 0) is no longer turned, so the picture belongs at (5 + 1,
    // 5). The frame that follows is needed for it to catch up with the body.
    body->SetTransform({5, 5}, 0);
    game.runFrames(1);
    EXPECT_NEAR(onBody->sprite->position().x, 6, 1e-5);
    EXPECT_NEAR(onBody->sprite->position().y, 5, 1e-5);
    EXPECT_NEAR(onBody->sprite->rotation(), -0.25f * 57.29578f, 1e-4);
}

TEST_F(RoomTest, DestroyingABodyTakesItsPicturesFirst) {
    TestRoom* room = run(kData + "images.json");
    b2Body* body = room->imageInfoNamed("onBody")->body;
    // The info and sprite are gone after this call, so a pointer fetched earlier from
    // imageInfoNamed must not be used again.
    room->destroyBody(body);
    // These frames would bring out a picture still trying to follow the destroyed body.
    game.runFrames(2);
    EXPECT_EQ(room->imageInfoNamed("onBody"), nullptr);
    EXPECT_EQ(room->imageInfos().size(), 2u);
    EXPECT_EQ(room->getWorld()->GetBodyCount(), 0);
}

TEST_F(RoomTest, WorldDebugDrawingShowsOnlyWithTheDeveloperSwitch) {
    run("jointTypes.json");
    std::string plain = tempPath("plain.png");
    std::string debug = tempPath("debug.png");
    ASSERT_TRUE(game.screenshot(plain));
    // The switch belongs to the engine and not to the room, so it is turned off again below.
    engine::Engine::instance().setDebugDraw(true);
    ASSERT_TRUE(game.screenshot(debug));
    engine::Engine::instance().setDebugDraw(false);
    std::string again = tempPath("again.png");
    ASSERT_TRUE(game.screenshot(again));
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // Binary mode keeps the bytes as they are on every platform, so the files are compared
        // exactly.
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_NE(bytes(plain), bytes(debug));
    // No frame is run between the screenshots, so the scene stands still. That the third equals
    // the first shows that the debug drawing made the difference and left nothing behind.
    EXPECT_EQ(bytes(plain), bytes(again));
}

}  // namespace
