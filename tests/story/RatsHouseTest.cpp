// The rat's house played as a player would: arriving, walking off either edge into the hub, and
// the countdown that brings the rat home.
#include <gtest/gtest.h>

#include "app/StaticInfo.h"
#include "controls/Joystick.h"
#include "engine/Armature.h"
#include "engine/ArmatureStore.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "story/DaduvoHome.h"
#include "story/HubWorld.h"
#include "story/Level1.h"
#include "support/HeadlessGame.h"

namespace {

using engine::keys::Left;
using engine::keys::Right;

struct RatsHouse : ::testing::Test {
    HeadlessGame game;

    void enter() {
        engine::Engine::instance().reset();  // a fresh start, also after an earlier case
        game.start("DaduvoHome");
        ASSERT_NE(house(), nullptr);
    }
    DaduvoHome* house() const { return game.running<DaduvoHome>(); }
    // Read from the idle rat, whose position keeps following the walk even while a walker is drawn
    // in its place.
    float ratX() const { return house()->ratIdle->position().x; }
    // The extra frame after the release lets the room react to it. That frame moves the rat no
    // further, so the distance walked is 2 points times `frames`.
    void hold(int key, int frames) {
        game.keyDown(key);
        game.runFrames(frames);
        game.keyUp(key);
        game.runFrames(1);
    }
};

TEST_F(RatsHouse, ArrivingClearsTheStoryStopsTheCountdownTickAndWakesTheHouseAfterTwoSeconds) {
    // Each value is set to something other than what is expected later, so the checks after
    // `enter` show that arriving cleared it, not that it began clear.
    StaticInfo::RoseDeRezo = true;
    StaticInfo::CheeseDeRezo = true;
    StaticInfo::OnStepRose = true;
    StaticInfo::roseScoreDerezo = true;
    StaticInfo::cheeseScoreDerezo = true;
    StaticInfo::whichRose = 3;
    StaticInfo::whichCheese = 2;
    game.start("");
    StaticInfo::timerSound = engine::Audio::instance().playEffect(StaticInfo::timeStarted, true);
    // Unless the tick is really playing here, the silence checked later would prove nothing.
    ASSERT_NE(StaticInfo::timerSound, engine::Audio::kNoEffect);
    enter();

    EXPECT_FALSE(StaticInfo::RoseDeRezo || StaticInfo::CheeseDeRezo || StaticInfo::OnStepRose ||
                 StaticInfo::roseScoreDerezo || StaticInfo::cheeseScoreDerezo);
    EXPECT_EQ(StaticInfo::whichRose, 0);
    // The two reset values differ: 0 for the rose, -1 for the cheese.
    EXPECT_EQ(StaticInfo::whichCheese, -1);
    EXPECT_EQ(StaticInfo::timerSound, -1);
    EXPECT_TRUE(game.audio().activeEffects().empty()) << "the countdown's tick is silent now";

    DaduvoHome& home = *house();
    ASSERT_NE(home.houseAnimation, nullptr);
    ASSERT_NE(home.joystick, nullptr);
    EXPECT_EQ(home.joystick->layoutKind, Joystick::kLeftRight);
    EXPECT_TRUE(home.ratIdle->isVisible());
    EXPECT_FALSE(home.armLeft->isVisible() || home.armRight->isVisible());
    EXPECT_FLOAT_EQ(ratX(), 400);
    // Running 1.9 and then 0.2 seconds puts the two checks on either side of the two-second mark.
    game.runSeconds(1.9);
    EXPECT_FALSE(home.houseAnimation->isPlaying()) << "the house still sleeps";
    game.runSeconds(0.2);
    EXPECT_TRUE(home.houseAnimation->isPlaying());
    EXPECT_TRUE(engine::ArmatureStore::instance().hasFile(DaduvoHome::kAnimationFile));
}

// Holding an arrow walks the rat 2 points a frame from the middle of the 800-point screen.
struct EdgeCase {
    const char* name;
    int key;
    int framesToLeave;
    int fromWhereBefore;
    int fromWhereAfter;
};

// At 2 points a frame from 400, the left edge at 0 is reached in 200 frames. The right edge takes
// 201: after 200 frames the rat stands at exactly 800 and hasn't left yet, and the next frame
// takes it past.
const EdgeCase kEdges[] = {
    {"left edge: arrival from the house", Left, 200, 7, 5},
    {"right edge: the route is kept", Right, 201, 7, 7},
};

TEST_F(RatsHouse, WalkingOffAnEdgeLeadsIntoTheHub) {
    for (const EdgeCase& edge : kEdges) {
        SCOPED_TRACE(edge.name);
        // Both cases start from 7, so the 5 after the left edge is a value written on the way out,
        // and the 7 after the right edge is one left alone.
        StaticInfo::fromWhere = edge.fromWhereBefore;
        enter();
        game.keyDown(edge.key);
        // Stopping one frame short and then running one more pins the exit to an exact frame.
        game.runFrames(edge.framesToLeave - 1);
        EXPECT_EQ(game.runningSceneName(), "DaduvoHome");
        EXPECT_FALSE(engine::Engine::instance().isInTransition()) << "one frame short of the edge";
        game.runFrames(1);
        EXPECT_TRUE(engine::Engine::instance().isInTransition());
        game.keyUp(edge.key);
        ASSERT_TRUE(game.runUntilScene("Level1", 2.5)) << game.runningSceneName();
        EXPECT_EQ(StaticInfo::fromWhere, edge.fromWhereAfter);
        if (edge.key == Left) {
            auto* hub = game.running<Level1>();
            ASSERT_TRUE(hub && hub->hubWorld);
            const b2Vec2 at = hub->hubWorld->ratBody->GetPosition();
            EXPECT_NEAR(at.x, -33.0144f, 0.2f) << "the hub's spot for arrivals from the house";
            EXPECT_NEAR(at.y, -14.5968f, 0.2f);
        }
        EXPECT_FALSE(engine::ArmatureStore::instance().hasFile(DaduvoHome::kAnimationFile))
            << "the house's animation file goes with the house";
    }
}

TEST_F(RatsHouse, ReleasingAnArrowFreezesTheWalkerAndTheIdleRatStaysAway) {
    enter();
    DaduvoHome& home = *house();
    // 30 frames at 2 points take the rat from 400 to 460; the 10 frames to the left further down
    // bring it back to 440.
    hold(Right, 30);
    EXPECT_FLOAT_EQ(ratX(), 460);
    EXPECT_TRUE(home.armRight->isVisible());
    EXPECT_TRUE(home.armRight->isPaused()) << "frozen mid-step";
    EXPECT_FALSE(home.ratIdle->isVisible());
    // The same animation frame 60 game frames later shows that the walker really stands still,
    // beyond what its paused flag says.
    const float frame = home.armRight->currentFrame();
    game.runFrames(60);
    EXPECT_FLOAT_EQ(ratX(), 460);
    EXPECT_FLOAT_EQ(home.armRight->currentFrame(), frame);

    hold(Left, 10);
    EXPECT_FLOAT_EQ(ratX(), 440);
    EXPECT_TRUE(home.armLeft->isVisible());
    EXPECT_FALSE(home.armRight->isVisible());
    EXPECT_TRUE(home.armLeft->isPaused());
    EXPECT_FALSE(home.ratIdle->isVisible());
    EXPECT_FLOAT_EQ(home.armRight->position().x, 440) << "both walkers keep the rat's place";
}

TEST_F(RatsHouse, ARoomsCountdownRunningOutWithALifeLeftBringsTheRatHome) {
    // Set before the room starts, so that its countdown is short enough to run out within the wait
    // below.
    StaticInfo::LevelTimer1 = 2;
    game.start("BathR1");
    ASSERT_TRUE(game.runUntilScene("DaduvoHome", 6)) << game.runningSceneName();
    EXPECT_EQ(StaticInfo::livesLeft, 1);
    EXPECT_EQ(StaticInfo::timerSound, -1);
    EXPECT_NE(house(), nullptr);
}

}  // namespace
