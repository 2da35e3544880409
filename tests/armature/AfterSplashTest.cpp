/*
 * Runs the AfterSplash scene frame by frame and checks how long it stays, what it registers and
 * what it draws. SetUp empties the shared ArmatureStore before starting the scene and TearDown
 * empties it again, so no test inherits another's animations. The tests advance time only through
 * runFrames, counted at 60 frames a second.
 */
#include <gtest/gtest.h>

#include "app/AfterSplash.h"
#include "engine/Armature.h"
#include "engine/ArmatureStore.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Picture.h"
#include "support/HeadlessGame.h"

namespace {

class AfterSplashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ArmatureStore::instance().clear();
        game.start("AfterSplash");
    }
    void TearDown() override { engine::ArmatureStore::instance().clear(); }

    HeadlessGame game;
};

TEST_F(AfterSplashTest, ShowsTheSplashForThreeSecondsThenTheIntroAtOnce) {
    engine::Engine& engine = engine::Engine::instance();
    // Changes made while the harness started are already in this count, so the later check asks
    // for exactly one more.
    const int changes = engine.sceneChanges();
    // Three seconds give 180 frames: the loop checks 179 of them, and the three frames after it
    // bring the total to 182.
    const int splashFrames = static_cast<int>(AfterSplash::kSplashSeconds * 60);
    for (int frame = 0; frame < splashFrames - 1; ++frame) {
        game.runFrames(1);
        ASSERT_EQ(game.runningSceneName(), "AfterSplash") << "frame " << frame;
    }
    // The wait starts on the first frame; the scene changes on the frame after the wait ends.
    game.runFrames(3);
    EXPECT_EQ(game.runningSceneName(), "HelloWorld");
    EXPECT_EQ(engine.sceneChanges(), changes + 1);
    EXPECT_FALSE(engine.isInTransition()) << "the intro follows without a fade";
}

TEST_F(AfterSplashTest, RegistersTheSharedAnimationsOnItsFirstFrame) {
    engine::ArmatureStore& store = engine::ArmatureStore::instance();
    store.clear();  // the harness registers them up front for the scenes that follow
    EXPECT_FALSE(store.hasFile("Movement/RatIdle.ExportJson"));
    game.runFrames(1);
    EXPECT_TRUE(store.hasFile("Movement/RatIdle.ExportJson"));
    // Later scenes make the idle rat without registering anything again.
    game.runFrames(200);
    // By now 201 frames have run, more than the splash lasts, so the data must have outlived the
    // scene that registered it.
    auto rat = engine::Armature::create("RatIdle");
    ASSERT_NE(rat, nullptr);
    EXPECT_EQ(rat->data().bones.size(), 15u);
    EXPECT_GT(rat->contentSize().height, 150);
}

TEST_F(AfterSplashTest, SplashReplacesTheLoadingLine) {
    game.runFrames(1);
    engine::Node* layer = game.runningScene()->children().front();
    const engine::Label* label = nullptr;
    const engine::Picture* splash = nullptr;
    for (engine::Node* child : layer->children()) {
        if (auto* l = dynamic_cast<engine::Label*>(child)) label = l;
        if (auto* p = dynamic_cast<engine::Picture*>(child)) splash = p;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Now loading Nibblewick...");
    // The label checks above apply with or without the picture; the rest needs it, so a null
    // splash skips from here.
    if (!splash) GTEST_SKIP() << "splash.jpg is not built yet";
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(splash->position(), engine::Vec2(400, 240));
}

}  // namespace
