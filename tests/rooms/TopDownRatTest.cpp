/*
 * Checks how the rat walks, jumps and switches armatures, in a bare room without a joystick. A
 * test sets a direction and a jump code on the room, roomUpdate hands them to the rat each frame,
 * and the assertions read the body's velocity and position and which armature is visible.
 * Directions stay held until changed, while a jump press is used up by one frame. The running
 * scene owns the room, so the fixture keeps only a plain pointer to it.
 */
#include <gtest/gtest.h>

#include "controls/JoystickCodes.h"
#include "physics/BasicRUBELayer.h"
#include "rooms/TopDownRat.h"
#include "support/HeadlessGame.h"

namespace {

// A lobby-like room with nothing but the rat, driven by codes the test sets.
class TopDownTestRoom : public BasicRUBELayer {
  public:
    std::string getFilename() const override { return "test/topdown.json"; }
    float initialWorldScale() const override { return 480.0f / 23; }
    engine::Vec2 initialWorldOffset() const override { return {400, 240}; }
    void afterLoadProcessing(b2dJson* json) override { rat.setUp(*this, *json); }

    TopDownRat rat;
    int directionCode = JoyNone;
    int jumpCode = JoyNone;

  protected:
    void roomUpdate(float) override {
        rat.superviseJump(directionCode);
        rat.move(directionCode, jumpCode);
        jumpCode = JoyNone;  // a press lasts one frame
    }
    // The base class places its own pictures, and the rat's armatures are placed here as well. The
    // last test reads armature positions that come from this call.
    void setImagePositionsFromPhysicsBodies() override {
        BasicRUBELayer::setImagePositionsFromPhysicsBodies();
        rat.placeArmatures();
    }
};

struct TopDown : ::testing::Test {
    HeadlessGame game;
    TopDownTestRoom* room = nullptr;

    void SetUp() override {
        game.start("");
        auto layer = BasicRUBELayer::createRoom<TopDownTestRoom>();
        // Taken before the move below, which leaves `layer` empty and gives the room to the scene.
        room = layer.get();
        engine::Engine::instance().runWithScene(engine::Scene::holding(std::move(layer)));
        ASSERT_TRUE(room->isLive());
        game.runFrames(1);
    }
    TopDownRat& rat() { return room->rat; }
    b2Vec2 velocity() { return rat().ratBody->GetLinearVelocity(); }
    float y() { return rat().ratBody->GetPosition().y; }
    // The direction stays set after the frames have run, so a test lets go with hold(JoyNone).
    void hold(int code, int frames = 1) {
        room->directionCode = code;
        game.runFrames(frames);
    }
    // Runs a single frame, so values read right after it are those of the takeoff. The direction
    // stays held, as with hold.
    void jump(int code) {
        room->directionCode = code;
        room->jumpCode = JoyJump;
        game.runFrames(1);
    }
    // Each of the five armatures must be visible exactly when it is `shown`, so an extra visible
    // one fails just like a missing one.
    void expectOnly(engine::Armature* shown) {
        const char* names[] = {"right", "left", "up", "down", "jump"};
        int i = 0;
        for (engine::Armature* a : {rat().arms.armRight, rat().arms.armLeft, rat().arms.armUp,
                                    rat().arms.armDown, rat().arms.armJump})
            EXPECT_EQ(a->isVisible(), a == shown) << names[i++];
    }
};

TEST_F(TopDown, WalksInEightDirectionsWithTheArmatureOfTheDirection) {
    // `shown` is a pointer to member, so the table names an armature without needing a rat. Row
    // order matters: the straight directions come first and end with down, which is why the
    // diagonals expect kDown. A diagonal keeps the full 3.5 sideways but only 2.0 up or down, and
    // shows the armature of its sideways half.
    struct Case {
        int code;
        b2Vec2 velocity;
        int facing;
        engine::Armature* RatArmatures::*shown;
    } cases[] = {
        {JoyLeft, {-3.5f, 0}, TopDownRat::kLeft, &RatArmatures::armLeft},
        {JoyRight, {3.5f, 0}, TopDownRat::kRight, &RatArmatures::armRight},
        {JoyUp, {0, 3.5f}, TopDownRat::kUp, &RatArmatures::armUp},
        {JoyDown, {0, -3.5f}, TopDownRat::kDown, &RatArmatures::armDown},
        {JoyUpLeft, {-3.5f, 2.0f}, TopDownRat::kDown, &RatArmatures::armLeft},
        {JoyUpRight, {3.5f, 2.0f}, TopDownRat::kDown, &RatArmatures::armRight},
        {JoyDownLeft, {-3.5f, -2.0f}, TopDownRat::kDown, &RatArmatures::armLeft},
        {JoyDownRight, {3.5f, -2.0f}, TopDownRat::kDown, &RatArmatures::armRight},
    };
    for (const Case& c : cases) {
        // Back to the middle for each row, so the distance walked does not add up.
        rat().teleport({0, 0});
        hold(c.code);
        EXPECT_FLOAT_EQ(velocity().x, c.velocity.x) << "code " << c.code;
        EXPECT_FLOAT_EQ(velocity().y, c.velocity.y) << "code " << c.code;
        EXPECT_EQ(rat().facing, c.facing)
            << "diagonals keep the last straight facing; code " << c.code;
        expectOnly(rat().arms.*c.shown);
        EXPECT_TRUE((rat().arms.*c.shown)->isPlaying());
    }
    // The last row walked down and right, so armRight is the armature that should now be paused.
    hold(JoyNone);
    EXPECT_FLOAT_EQ(velocity().x, 0);
    EXPECT_FALSE(rat().arms.armRight->isPlaying()) << "standing still pauses the walk";
}

TEST_F(TopDown, AStraightJumpRisesTwoUnitsAndLandsWhereItBegan) {
    float start = y();
    jump(JoyNone);
    EXPECT_TRUE(rat().jumping);
    EXPECT_EQ(rat().facing, TopDownRat::kRight) << "the visible walker gives the facing";
    EXPECT_FLOAT_EQ(velocity().y, 6.0f);
    expectOnly(rat().arms.armJump);
    float top = start;
    // The limit of 300 frames turns a jump that never lands into a failed check below instead of
    // an endless loop.
    for (int i = 0; i < 300 && rat().jumping; ++i) {
        game.runFrames(1);
        top = std::max(top, y());
    }
    EXPECT_FALSE(rat().jumping);
    // The body moves in frame steps, so the top may pass 2 units by a little, and the landing may
    // end up to 0.07 below the start.
    EXPECT_GE(top, start + 2.0f);
    EXPECT_LT(top, start + 2.2f);
    EXPECT_LE(y(), start);
    EXPECT_GT(y(), start - 0.07f);
    expectOnly(rat().arms.armRight);
}

TEST_F(TopDown, SidewaysJumpsAndHopsTakeTheirDirection) {
    jump(JoyLeft);
    EXPECT_FLOAT_EQ(velocity().x, -3.0f);
    EXPECT_FLOAT_EQ(velocity().y, 3.0f);
    EXPECT_EQ(rat().facing, TopDownRat::kLeft);
    // A negative x scale mirrors the one jump armature, so it serves jumps to the left too.
    EXPECT_LT(rat().arms.armJump->scaleX(), 0);
    jump(JoyRight);  // a second press during the arc does nothing
    EXPECT_EQ(rat().facing, TopDownRat::kLeft);
    hold(JoyNone);
    // The lambda runs the frames inside the assertion and gives false if the arc is not over after
    // 300 of them.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 300 && rat().jumping; ++i) game.runFrames(1);
        return !rat().jumping;
    }());
    expectOnly(rat().arms.armLeft);
    // The hidden jump armature loops on and ends nothing more: the walker stays.
    game.runSeconds(1);
    expectOnly(rat().arms.armLeft);

    hold(JoyNone);
    jump(JoyUp);
    EXPECT_FALSE(rat().jumping) << "up is a hop, not an arc";
    EXPECT_FLOAT_EQ(velocity().y, 1.0f);
    EXPECT_EQ(rat().facing, TopDownRat::kUp);
    expectOnly(rat().arms.armJump);
    hold(JoyLeft);
    EXPECT_FLOAT_EQ(velocity().y, 1.0f) << "no walking while the hop shows";
    hold(JoyNone);
    // The hop ends on the first completed pass of the jump.
    ASSERT_TRUE([&] {
        // A hop leaves `jumping` false, so its end is seen from the jump armature hiding, not from
        // that flag as with an arc.
        for (int i = 0; i < 180 && rat().arms.armJump->isVisible(); ++i) game.runFrames(1);
        return !rat().arms.armJump->isVisible();
    }());
    expectOnly(rat().arms.armUp);
}

TEST_F(TopDown, AJumpUnderABeamStallsAndComesBackDown) {
    // This spot in the test room lies under a beam, so the rise stops below 0.6 units and never
    // reaches the 2 units of a free jump.
    rat().teleport({-15, 0});
    game.runFrames(1);
    float start = y();
    jump(JoyNone);
    bool descended = false;
    for (int i = 0; i < 300 && rat().jumping; ++i) {
        game.runFrames(1);
        // Collected on each frame, because the descent is a passing phase that a single look after
        // the landing could miss.
        descended |= rat().jumpDescending;
        EXPECT_LT(y(), start + 0.6f) << "the beam stops the rise";
    }
    EXPECT_TRUE(descended);
    EXPECT_FALSE(rat().jumping);
    EXPECT_LE(y(), start);
}

TEST_F(TopDown, TheJumpArmatureSitsBehindTheRat) {
    jump(JoyRight);
    game.runFrames(1);
    b2Vec2 p = rat().ratBody->GetPosition();
    // Facing right, the jump armature stands 0.8 units left of the body, while the walker stands
    // on the body itself.
    EXPECT_NEAR(rat().arms.armJump->position().x, p.x - 0.8f, 1e-4);
    EXPECT_NEAR(rat().arms.armRight->position().x, p.x, 1e-4);
}

}  // namespace
