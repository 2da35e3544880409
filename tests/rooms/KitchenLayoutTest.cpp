// The geometry every kitchen file must have for the pole, the dismounts and the slides to work:
// a broken layout fails here rather than in a player's hands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "physics/b2dJson.h"
#include "rooms/KitchenLevels.h"
#include "rooms/KitchenRoom.h"

namespace {

constexpr float kRatHalfWidth = 1.2f, kRatHalfHeight = 0.6f;

struct Kitchen {
    b2dJson json;
    std::unique_ptr<b2World> world;

    explicit Kitchen(const std::string& file) {
        std::ifstream in(std::filesystem::path(NIBBLEWICK_RES_DIR) / "music" / file);
        std::string text(std::istreambuf_iterator<char>(in), {}), error;
        world = json.readFromString(text, error);
        EXPECT_NE(world, nullptr) << error;
    }
    // The worktop set as the rat upstairs meets it; "UpperFixed" as `upperFixedSolid` says.
    void worktopOn(bool upperFixedSolid) {
        for (const char* name : {"fixture5SEnsor", "fixtureTheSensor", "fixture6bb", "UpperFixed",
                                 "PlateFix", "bodySensor"}) {
            b2Fixture* f = json.getFixtureByName(name);
            b2Filter filter = f->GetFilterData();
            filter.categoryBits = 0x0001;
            filter.maskBits = 0xFFFF;
            f->SetFilterData(filter);
        }
        json.getFixtureByName("UpperFixed")->SetSensor(!upperFixedSolid);
    }
    // The solid fixture a rat centred at `at` would overlap, or "" when the spot is free.
    std::string solidAt(b2Vec2 at) const {
        b2PolygonShape rat;
        rat.SetAsBox(kRatHalfWidth - 0.01f, kRatHalfHeight - 0.01f);
        const b2Transform ratAt(at, b2Rot(0));
        b2Body* ratBody = json.getBodyByName("rat");
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
            if (b == ratBody) continue;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                const b2Filter& filter = f->GetFilterData();
                if (f->IsSensor() || !(filter.categoryBits & 1) || !(filter.maskBits & 1)) continue;
                if (b2TestOverlap(f->GetShape(), 0, &rat, 0, b->GetTransform(), ratAt))
                    return json.getBodyName(b) + "/" + json.getFixtureName(f);
            }
        }
        return "";
    }
};

bool touching(b2Fixture* a, b2Fixture* b) {
    return b2TestOverlap(a->GetShape(), 0, b->GetShape(), 0, a->GetBody()->GetTransform(),
                         b->GetBody()->GetTransform());
}

class KitchenLayout : public ::testing::TestWithParam<int> {};

TEST_P(KitchenLayout, TheLiftMeetsItsTopStopBeforeItsWindowStopsRising) {
    Kitchen kitchen(kitchenLevel(GetParam())->sceneFile);
    ASSERT_TRUE(kitchen.world);
    auto* lift = static_cast<b2PrismaticJoint*>(kitchen.json.getJointByName("joint0"));
    b2Fixture* carriage = kitchen.json.getBodyByName("ratClimb")->GetFixtureList();
    b2Fixture* stop = kitchen.json.getBodyByName("sensor")->GetFixtureList();
    // Up held, as the room rides it: the window rises 0.1 a frame until it reaches the top.
    for (int frame = 0; frame < 400; ++frame) {
        if (touching(carriage, stop)) return;
        lift->SetMotorSpeed(KitchenRoom::kPoleUpSpeed);
        const float upper = lift->GetUpperLimit();
        ASSERT_LT(upper + 0.1f, KitchenRoom::kPoleTop)
            << "the window stopped at " << upper << " before the carriage met the top stop";
        lift->EnableMotor(true);
        lift->SetLimits(upper - 0.2f, upper + 0.1f);
        kitchen.world->Step(1.0f / 60, 8, 3);
    }
    FAIL() << "the carriage never met the top stop";
}

TEST_P(KitchenLayout, TheDismountsLandOnFreeGroundAndTheSlidesRunClear) {
    Kitchen kitchen(kitchenLevel(GetParam())->sceneFile);
    ASSERT_TRUE(kitchen.world);
    // The worktop set is on through the whole ride, and "UpperFixed" lets the arriving rat by.
    kitchen.worktopOn(false);
    EXPECT_EQ(kitchen.solidAt(KitchenRoom::kTopDismount), "") << "the top dismount";
    for (float x = KitchenRoom::kTopDismount.x; x <= KitchenRoom::kSlideRightEnd;) {
        x += KitchenRoom::kSlideStep;
        EXPECT_EQ(kitchen.solidAt({x, KitchenRoom::kWorktopLane}), "") << "slide right, x " << x;
    }
    kitchen.worktopOn(true);
    EXPECT_EQ(kitchen.solidAt(KitchenRoom::kBottomDismount), "") << "the bottom dismount";
    for (float x = KitchenRoom::kBottomDismount.x; x >= KitchenRoom::kSlideLeftEnd;) {
        x -= KitchenRoom::kSlideStep;
        EXPECT_EQ(kitchen.solidAt({x, KitchenRoom::kFloorLane}), "") << "slide left, x " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Kitchens, KitchenLayout, ::testing::Range(1, 8));

}  // namespace
