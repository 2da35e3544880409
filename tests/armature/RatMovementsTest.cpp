#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Armature.h"
#include "engine/ArmatureStore.h"
#include "engine/Picture.h"
#include "support/HeadlessGame.h"

using engine::Armature;
using engine::ArmatureStore;

namespace {

// The rat's movements as the rooms use them. The rooms end hops and jumps on the end of a pass,
// so every pass must be short; `minSeconds` and `maxSeconds` bound one pass.
struct RatMovement {
    const char* name;
    bool loops;
    float minSeconds, maxSeconds;
};

const RatMovement kRatMovements[] = {
    {"MovementLeftRight", true, 0.4f, 0.7f}, {"RatJump", true, 0.5f, 0.9f},
    {"HouseUpMoveRat", true, 0.4f, 0.7f},    {"MouseMoveHouseDown", true, 0.4f, 0.7f},
    {"RatClimb", true, 0.5f, 0.9f},          {"RatGridMoment", true, 0.3f, 0.9f},
    {"MoveDownwardsGrid", true, 0.3f, 0.9f},
};

class RatMovementsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game.start("");
        ArmatureStore::instance().clear();
    }
    void TearDown() override { ArmatureStore::instance().clear(); }

    HeadlessGame game;
};

TEST_F(RatMovementsTest, EveryMovementLoadsWithAShortPassAndAllItsPictures) {
    for (const RatMovement& movement : kRatMovements) {
        SCOPED_TRACE(movement.name);
        const std::string file = std::string("Movement/") + movement.name + ".ExportJson";
        ASSERT_TRUE(ArmatureStore::instance().addArmatureFile(file));
        auto rat = Armature::create(movement.name);
        ASSERT_NE(rat, nullptr);
        const engine::ArmatureData& data = rat->data();
        ASSERT_FALSE(data.movements.empty());
        const engine::MovementData& pass = data.movements[0];
        EXPECT_EQ(pass.loop, movement.loops);
        const float seconds = static_cast<float>(pass.duration) / data.frameRate;
        EXPECT_GE(seconds, movement.minSeconds);
        EXPECT_LE(seconds, movement.maxSeconds);
        EXPECT_FALSE(pass.tracks.empty()) << "a movement that moves nothing";
        for (const engine::BoneData& bone : data.bones) {
            if (bone.displays.empty()) continue;
            EXPECT_NE(rat->bonePicture(bone.name), nullptr) << "bone " << bone.name;
        }
    }
}

// A loop that does not end where it starts makes the rat twitch once per pass.
TEST_F(RatMovementsTest, EveryPassEndsInThePoseItStartsWith) {
    for (const RatMovement& movement : kRatMovements) {
        SCOPED_TRACE(movement.name);
        ASSERT_TRUE(ArmatureStore::instance().addArmatureFile(std::string("Movement/") +
                                                              movement.name + ".ExportJson"));
        auto data = ArmatureStore::instance().find(movement.name);
        ASSERT_NE(data, nullptr);
        const engine::MovementData& pass = data->movements[0];
        for (int bone = 0; bone < static_cast<int>(data->bones.size()); ++bone) {
            engine::BonePose start = engine::samplePose(*data, pass, bone, 0, pass.loop);
            engine::BonePose end =
                engine::samplePose(*data, pass, bone, static_cast<float>(pass.duration), pass.loop);
            const std::string& name = data->bones[static_cast<size_t>(bone)].name;
            EXPECT_NEAR(start.position.x, end.position.x, 0.01f) << name;
            EXPECT_NEAR(start.position.y, end.position.y, 0.01f) << name;
            EXPECT_NEAR(start.rotation, end.rotation, 0.01f) << name;
            EXPECT_NEAR(start.scaleX, end.scaleX, 0.001f) << name;
            EXPECT_NEAR(start.scaleY, end.scaleY, 0.001f) << name;
        }
    }
}

// The side-view armatures sit on the centre of the bathroom's rat body (3.0 x 1.6 world units at
// 0.03 units per point: 100 x 53 points): the feet reach its bottom edge, about 27 points below
// the origin, and the rat from rump to whiskers is centred on it and about as long.
TEST_F(RatMovementsTest, SideViewRatIsCentredOnItsBody) {
    for (const char* name : {"MovementLeftRight", "RatJump"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ArmatureStore::instance().addArmatureFile(std::string("Movement/") + name +
                                                              ".ExportJson"));
        auto rat = Armature::create(name);
        ASSERT_NE(rat, nullptr);
        const engine::Vec2 origin{rat->contentSize().width * rat->anchor().x,
                                  rat->contentSize().height * rat->anchor().y};
        engine::Rect body = rat->bonePicture("body")->boundingBox();
        engine::Rect head = rat->bonePicture("head")->boundingBox();
        const float rump = body.minX() - origin.x, nose = head.maxX() - origin.x;
        EXPECT_NEAR(rump + nose, 0.0f, 8.0f) << "rump " << rump << ", nose " << nose;
        EXPECT_NEAR(nose - rump, 125.0f, 10.0f);
        EXPECT_NEAR(origin.y, 27.0f, 3.0f) << "feet below the origin";
    }
}

}  // namespace
