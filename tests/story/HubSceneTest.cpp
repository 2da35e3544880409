// The hub's scene file against what its rules take for granted: the arrival spots, the openings,
// the boundary sensors and the screens' pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "physics/b2dJson.h"
#include "story/HubTables.h"
#include "story/HubWorld.h"

namespace {

constexpr float kRatRadius = 0.4f;
// At 100 units a second, one frame of 1/60 s covers about 1.67 units.
constexpr float kBurstStep = 100.0f / 60;
constexpr float kPipeWidth = 2.4f;
// A rat centred in a pipe 2.4 wide is 1.2 from each wall; 1.6 leaves 0.4 for an opening whose box
// sits off the middle.
constexpr float kPipeHalfWidth = 1.6f;  // a rat in a pipe has a wall this close on each side

struct HubScene : ::testing::Test {
    b2dJson json;
    std::unique_ptr<b2World> world;

    void SetUp() override {
        std::ifstream in(std::filesystem::path(NIBBLEWICK_RES_DIR) / "music" / Level_1::kSceneFile);
        std::string text(std::istreambuf_iterator<char>(in), {});
        std::string error;
        world = json.readFromString(text, error);
        ASSERT_NE(world, nullptr) << error;
    }

    // Distance to the nearest solid fixture from `from` along `direction`, or a large number.
    float wallDistance(b2Vec2 from, b2Vec2 direction, float reach) const {
        // Fixtures are reported in no set order. Returning -1 passes over a sensor; returning t
        // cuts the ray at that hit, so a later report can only be nearer and the last one kept is
        // the nearest. With no hit the fraction stays 1 and the result is `reach`. `direction`
        // must have length 1 for the result to be a distance.
        struct Nearest : b2RayCastCallback {
            float fraction = 1;
            float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float t) override {
                if (f->IsSensor()) return -1;
                fraction = t;
                return t;
            }
        } nearest;
        world->RayCast(&nearest, from, from + reach * direction);
        return nearest.fraction * reach;
    }

    // The fixtures a rat standing at `at` would overlap.
    std::vector<std::string> overlaps(b2Vec2 at) const {
        // Shapes are tested directly, so no step is needed and sensors count too. The rat's own
        // body is left out, as it would overlap itself.
        b2CircleShape rat;
        rat.m_radius = kRatRadius;
        b2Transform where(at, b2Rot(0));
        std::vector<std::string> names;
        for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
            if (json.getBodyName(body) == "rat") continue;
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
                if (b2TestOverlap(&rat, 0, f->GetShape(), 0, where, body->GetTransform()))
                    names.push_back(json.getBodyName(body));
        }
        return names;
    }

    // Adds the distances to opposite walls, so a spot off the middle still counts: 0.9 up and 1.5
    // down make 2.4. A side with no wall in range reads 5, which alone exceeds the width.
    bool inPipe(b2Vec2 at) const {
        const float up = wallDistance(at, {0, 1}, 5), down = wallDistance(at, {0, -1}, 5);
        const float left = wallDistance(at, {-1, 0}, 5), right = wallDistance(at, {1, 0}, 5);
        return up + down < kPipeWidth + 0.01f || left + right < kPipeWidth + 0.01f;
    }

    b2AABB box(const char* name) const {
        b2Fixture* f = json.getBodyByName(name)->GetFixtureList();
        return f->GetAABB(0);
    }
};

TEST_F(HubScene, EveryArrivalSpotLiesInAPipeClearOfEveryTrigger) {
    for (const HubArrival& row : hubArrivals()) {
        // A route that places no rat leaves it where the scene file has it, so that place is
        // checked instead.
        const b2Vec2 spot = row.placesRat ? row.spot : json.getBodyByName("rat")->GetPosition();
        SCOPED_TRACE("fromWhere " + std::to_string(row.fromWhere));
        EXPECT_TRUE(inPipe(spot)) << spot.x << ", " << spot.y;
        EXPECT_TRUE(overlaps(spot).empty()) << overlaps(spot).front();
    }
}

TEST_F(HubScene, EveryOpeningIsADeadEndOfItsPipe) {
    for (const char* name : {"Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level7",
                             "Level8", "Ground"}) {
        SCOPED_TRACE(name);
        const b2Vec2 centre = box(name).GetCenter();
        int walls = 0;
        for (b2Vec2 direction : {b2Vec2(1, 0), b2Vec2(-1, 0), b2Vec2(0, 1), b2Vec2(0, -1)})
            walls += wallDistance(centre, direction, 5) < kPipeHalfWidth;
        EXPECT_EQ(walls, 3) << "open on exactly one side";
    }
}

TEST_F(HubScene, BoundarySensorsAreThinnerThanOneStepOfTheBurst) {
    for (const char* name : {"Screen2", "Screen3", "Screen6", "Screen7", "Screen1UP", "Screen8"}) {
        SCOPED_TRACE(name);
        const b2AABB aabb = box(name);
        const b2Vec2 extent = aabb.upperBound - aabb.lowerBound;
        // The rat touches the sensor from first contact until it has moved the sensor's thickness
        // plus its own diameter. A sensor 0.5 thick takes 0.5 + 0.8 = 1.3, less than the step of
        // 1.67, so a single burst step from first touch carries the rat clear.
        EXPECT_LT(std::min(extent.x, extent.y) + 2 * kRatRadius, kBurstStep);
        EXPECT_TRUE(inPipe(aabb.GetCenter())) << "across a pipe";
    }
}

TEST_F(HubScene, ScreensTwoToFourHaveExactlyOnePictureAndEveryScreenHasOne) {
    std::vector<b2dJsonImage*> images;
    json.getAllImages(images);
    std::map<int, int> pictures;
    // Pictures without a `whichLevel` are counted under -1, and a screen with no picture reads as
    // 0 below, which fails.
    for (b2dJsonImage* image : images) ++pictures[json.getCustomInt(image, "whichLevel", -1)];
    for (int screen = 1; screen <= 7; ++screen) EXPECT_GE(pictures[screen], 1) << screen;
    for (int screen = 2; screen <= 4; ++screen) EXPECT_EQ(pictures[screen], 1) << screen;
}

}  // namespace
