// The level-8 table's scene file against what its rules take for granted: each cheese's sensors
// sit either side of its picture, and the three climbing places take the rat from the floor up
// to the niche and back down where the room's button and speeds expect. A broken layout fails
// here, naming the bodies, rather than in a player's hands.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "rooms/Kitchen8Table.h"
#include "support/SceneFile.h"

namespace {

constexpr float kFarthest = 100;  // farther than the table is wide or high

TEST(KitchenTableLayout, EachCheesesSensorsSitEitherSideOfItsPicture) {
    SceneFile scene(Kitchen8Table::kFile);
    ASSERT_TRUE(scene.world);
    const char* pictures[] = {"First", "Second", "Third", "Forth", "Fifth"};
    for (int k = 1; k <= 5; ++k) {
        const b2AABB drawn = scene.pictureBox(pictures[k - 1]);
        for (int side : {1, 2}) {
            const std::string sensor = "c" + std::to_string(k) + "." + std::to_string(side);
            const b2AABB box = scene.fixtureBox(sensor);
            const bool onItsSide = side == 1 ? box.GetCenter().x < drawn.GetCenter().x
                                             : box.GetCenter().x > drawn.GetCenter().x;
            EXPECT_TRUE(b2TestOverlap(box, drawn) && onItsSide)
                << scene.name << ": \"" << sensor << "\" (" << box << ") is not beside the "
                << (side == 1 ? "left" : "right") << " of the picture \"" << pictures[k - 1]
                << "\" (" << drawn << ")";
        }
    }
}

// One move of the tour as a player makes it: walking along a lane (`dx`) or climbing (`dy`)
// until the rat touches `until`. Where the rat gets on a climbing place, the room offers the
// button only within Kitchen8Table::kButtonReach of `reach`'s x.
struct Move {
    int dx, dy;
    const char* until;
    const char* reach = nullptr;
};

const Move kTour[] = {
    // The floor to shelf 1, shelf 1 to shelf 2, shelf 2 to the niche.
    {+1, 0, "GoFirst", "GoFirst"},
    {0, +1, "OnFirst"},
    {-1, 0, "GoSecond", "GoSecond"},
    {0, +1, "OnSecond"},
    {+1, 0, "GoThird", "GoFirst"},
    {0, +1, "OnThird"},
    // Along the niche to the fifth cheese, and all the way down again.
    {-1, 0, "bodyFifth"},
    {+1, 0, "OnThird", "GoFirst"},
    {0, -1, "GoThird"},
    {-1, 0, "OnSecond", "GoSecond"},
    {0, -1, "GoSecond"},
    {+1, 0, "OnFirst", "GoFirst"},
    {0, -1, "GoFirst"},
    // Along the floor to the spot back to kitchen 8.
    {-1, 0, "OnGround"},
};

std::string describe(const Move& move, b2Vec2 from) {
    std::ostringstream out;
    if (move.dx)
        out << "walking " << (move.dx > 0 ? "right" : "left") << " along y " << from.y;
    else
        out << "climbing " << (move.dy > 0 ? "up" : "down") << " at x " << from.x;
    out << " from " << from << " to \"" << move.until << "\"";
    return out.str();
}

TEST(KitchenTableLayout, TheRatWalksAndClimbsFromTheFloorToTheNicheAndBack) {
    SceneFile scene(Kitchen8Table::kFile);
    ASSERT_TRUE(scene.world);
    const b2Body* rat = scene.body("rat");
    ASSERT_NE(rat, nullptr);
    b2Vec2 at = rat->GetPosition();
    for (const Move& move : kTour) {
        const std::string where = scene.name + ": " + describe(move, at);
        const b2Vec2 step{move.dx * Kitchen8Table::kWalk / 60,
                          move.dy * Kitchen8Table::kClimb / 60};
        for (float gone = 0; !scene.touches(*rat, at, move.until); gone += step.Length()) {
            ASSERT_LT(gone, kFarthest) << where << ", the rat never gets there";
            const std::string solid = scene.solidAt(*rat, at + step);
            ASSERT_EQ(solid, "") << where << ", the rat is stopped at " << at << " by " << solid;
            at += step;
        }
        if (!move.reach) continue;
        const float x = scene.body(move.reach)->GetPosition().x;
        EXPECT_GE(move.dx * (at.x - x), -Kitchen8Table::kButtonReach)
            << where << ", the rat first touches it at x " << at.x << ", farther than "
            << Kitchen8Table::kButtonReach << " from x " << x << " of \"" << move.reach
            << "\": the button is withdrawn at once";
    }
}

}  // namespace
