// The hazards' geometry: the floor's traps always leave the rat a way to the pole, and the cloth
// takes the rat to the cupboard and back. A broken layout fails here, not in a player's hands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <queue>
#include <set>
#include <string>

#include "physics/b2dJson.h"
#include "rooms/KitchenCloth.h"
#include "rooms/KitchenLevels.h"

namespace {

// Half the size of the rat's box, and the grid step. The step is smaller than the box in both
// directions, so two neighbouring positions together cover the whole move and nothing thin can
// slip between them.
constexpr float kHalfWidth = 1.2f, kHalfHeight = 0.6f, kCell = 0.25f;

// Loads a kitchen's physics from its file without any room code. If the file cannot be read into a
// world, world stays null, which the tests assert before using it.
struct Scene {
    b2dJson json;
    std::unique_ptr<b2World> world;
    explicit Scene(int level) {
        std::ifstream in(std::filesystem::path(NIBBLEWICK_RES_DIR) / "music" /
                         kitchenLevel(level)->sceneFile);
        std::string text(std::istreambuf_iterator<char>(in), {}), error;
        world = json.readFromString(text, error);
    }
    // A rat centred at `at` meets a floor wall or a trap.
    bool blocked(b2Vec2 at) const {
        b2PolygonShape rat;
        rat.SetAsBox(kHalfWidth, kHalfHeight);
        b2Body* ratBody = json.getBodyByName("rat");
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
            if (b == ratBody) continue;
            // A prefix test: rfind started at 0 can match only at the beginning, so "trap1" counts
            // and a name with "trap" further in does not.
            const bool trap = json.getBodyName(b).rfind("trap", 0) == 0;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                // Sensors and fixtures outside category 1 do not stop the rat, so they are passed
                // over unless they belong to a trap, which counts in either case.
                const bool wall = !f->IsSensor() && (f->GetFilterData().categoryBits & 1);
                if ((trap || wall) &&
                    b2TestOverlap(f->GetShape(), 0, &rat, 0, b->GetTransform(), {at, b2Rot(0)}))
                    return true;
            }
        }
        return false;
    }
};

class KitchenHazardLayout : public ::testing::TestWithParam<int> {};

TEST_P(KitchenHazardLayout, TheFloorsTrapsLeaveAWayFromTheEntryToThePole) {
    Scene scene(GetParam());
    ASSERT_TRUE(scene.world);
    const b2Vec2 start = scene.json.getBodyByName("rat")->GetPosition();
    const b2Vec2 pole = scene.json.getBodyByName("ratClimb")->GetPosition();
    ASSERT_FALSE(scene.blocked(start));
    // Walks the floor on a grid: four ways, as the joystick's arrows do.
    std::set<std::pair<int, int>> seen{{0, 0}};
    // A breadth-first flood from the entry. Cells are whole-number offsets from the start, so the
    // set compares them exactly: cell (4, -2) stands for start plus (1.0, -0.5).
    std::queue<std::pair<int, int>> open;
    open.push({0, 0});
    while (!open.empty()) {
        auto [i, j] = open.front();
        open.pop();
        const b2Vec2 at{start.x + i * kCell, start.y + j * kCell};
        // Near enough to the pole counts as arrival, and returning here passes the test.
        if (std::abs(at.x - pole.x) < 1.6f && std::abs(at.y - pole.y) < 0.9f) return;
        for (auto [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const std::pair<int, int> next{i + di, j + dj};
            // Cells are marked when queued, so none is queued twice. Nothing here limits the
            // search; it relies on the walls enclosing the floor to run out of cells when the pole
            // is cut off.
            if (seen.count(next) ||
                scene.blocked({start.x + next.first * kCell, start.y + next.second * kCell}))
                continue;
            seen.insert(next);
            open.push(next);
        }
    }
    FAIL() << "the traps close every way to the pole";
}

// The range leaves out its end, so this covers kitchens 2 to 6.
INSTANTIATE_TEST_SUITE_P(Kitchens, KitchenHazardLayout, ::testing::Range(2, 7));

class KitchenClothLayout : public ::testing::TestWithParam<int> {};

TEST_P(KitchenClothLayout, TheClothReachesTheCupboardAndComesBackDown) {
    Scene scene(GetParam());
    ASSERT_TRUE(scene.world);
    // The cast is unchecked, so the file's "jointCloth" has to be a prismatic joint.
    auto* cloth = static_cast<b2PrismaticJoint*>(scene.json.getJointByName("jointCloth"));
    b2Body* end = scene.json.getBodyByName("bodyCircle");
    ASSERT_FALSE(end->GetPosition().y >= KitchenCloth::kBottomLow &&
                 end->GetPosition().y <= KitchenCloth::kBottomHigh)
        << "at rest the rat would get off as soon as it got on";
    // Up held, as the room rides it.
    cloth->EnableMotor(true);
    bool top = false;
    // 400 steps of a sixtieth make a little under seven seconds of climbing.
    for (int frame = 0; frame < 400 && !top; ++frame) {
        cloth->SetMotorSpeed(KitchenCloth::kUpSpeed);
        const float upper = cloth->GetUpperLimit();
        // The joint's limits form a window that moves up 0.1 a frame and takes the cloth along: an
        // upper limit of 5.0 becomes a window from 4.8 to 5.1, then 4.9 to 5.2. It stops just
        // short of kTop, so the end must enter the top band before that.
        if (upper + 0.1f < KitchenCloth::kTop) cloth->SetLimits(upper - 0.2f, upper + 0.1f);
        scene.world->Step(1.0f / 60, 8, 3);
        const float y = end->GetPosition().y;
        top = y >= KitchenCloth::kTopLow && y <= KitchenCloth::kTopHigh;
    }
    ASSERT_TRUE(top) << "the cloth's end stopped at " << end->GetPosition().y;
    // Off at the top, then down held.
    cloth->SetLimits(8.2f, 8.6f);
    for (int frame = 0; frame < 600; ++frame) {
        cloth->SetMotorSpeed(KitchenCloth::kDownSpeed);
        const float lower = cloth->GetLowerLimit();
        // The window sinks by 0.05 a frame, half the rate of the climb, so more frames are
        // allowed: from 8.2 to 8.6 it becomes 8.15 to 8.3, then 8.1 to 8.25.
        if (lower - 0.1f > KitchenCloth::kBottom) cloth->SetLimits(lower - 0.05f, lower + 0.1f);
        scene.world->Step(1.0f / 60, 8, 3);
        const float y = end->GetPosition().y;
        // Passing through the bottom band on one frame is enough, as that is where the rat would
        // get off.
        if (y >= KitchenCloth::kBottomLow && y <= KitchenCloth::kBottomHigh) return;
    }
    FAIL() << "the cloth's end never came back to the bottom";
}

INSTANTIATE_TEST_SUITE_P(Kitchens, KitchenClothLayout, ::testing::Values(5, 6));

}  // namespace
