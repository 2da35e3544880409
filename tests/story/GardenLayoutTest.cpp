// The garden's scene file against what its rules take for granted: the way out takes the rat in
// and catches it wherever it drifts while it sinks, and each rose is offered where it is drawn.
// A broken layout fails here, naming the bodies, rather than in a player's hands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "story/Garden.h"
#include "support/SceneFile.h"

namespace {

constexpr float kStep = 0.1f;
constexpr float kFarthest = 100;  // farther than the garden is wide or high

float width(const b2AABB& box) {
    return box.upperBound.x - box.lowerBound.x;
}
float height(const b2AABB& box) {
    return box.upperBound.y - box.lowerBound.y;
}

TEST(GardenLayout, TheWayOutTakesTheRatInAndCatchesItWhereverItDrifts) {
    SceneFile scene(Garden::kFile);
    ASSERT_TRUE(scene.world);
    const b2Body* rat = scene.body("rat");
    ASSERT_NE(rat, nullptr);
    const b2AABB ratBox = scene.bodyBox("rat"), jump = scene.bodyBox("Jump"),
                 exit = scene.bodyBox("Jump_One");
    const b2Vec2 half = ratBox.GetExtents();
    ASSERT_GT(width(jump), width(ratBox))
        << scene.name << ": \"Jump\" (" << jump << ") is narrower than the rat";
    // The slide makes "Jump_One" solid, and a contact that began while it was a sensor would not
    // begin again: the rat must be off "Jump" before it meets "Jump_One".
    EXPECT_GT(jump.lowerBound.y - exit.upperBound.y, height(ratBox))
        << scene.name << ": \"Jump\" (" << jump << ") lies less than the rat's height above "
        << "\"Jump_One\" (" << exit << ")";

    // From the lawn onto any part of "Jump", then sinking straight down onto "Jump_One".
    for (float x = jump.lowerBound.x + half.x; x <= jump.upperBound.x - half.x; x += 0.5f) {
        b2Vec2 at{x, jump.upperBound.y + half.y + kStep};
        bool onJump = false;
        while (!scene.touches(*rat, at, "Jump_One")) {
            ASSERT_GT(at.y, jump.upperBound.y - kFarthest)
                << scene.name << ": a rat sinking from \"Jump\" at x " << x
                << " never meets \"Jump_One\" (" << exit << ")";
            at.y -= kStep;
            const std::string solid = scene.solidAt(*rat, at);
            ASSERT_EQ(solid, "") << scene.name << ": a rat sinking from \"Jump\" at x " << x
                                 << " is stopped at " << at << " by " << solid;
            onJump = onJump || scene.touches(*rat, at, "Jump");
        }
        EXPECT_TRUE(onJump) << scene.name << ": at x " << x << " the rat sinks past \"Jump\"";
    }

    // A direction held during the slide drifts the rat sideways, as far as the walls let it.
    const float caught = exit.upperBound.y + half.y - kStep;
    for (float way : {-1.0f, 1.0f}) {
        for (b2Vec2 at{jump.GetCenter().x, caught}; scene.solidAt(*rat, at).empty();
             at.x += way * kStep) {
            ASSERT_LT(std::abs(at.x - jump.GetCenter().x), kFarthest)
                << scene.name << ": no wall stops the rat along y " << caught;
            ASSERT_TRUE(scene.touches(*rat, at, "Jump_One"))
                << scene.name << ": a rat drifting to " << at << " sinks past \"Jump_One\" ("
                << exit << ")";
        }
    }
}

TEST(GardenLayout, EachRoseIsOfferedWhereItsPictureAndItsGlowAre) {
    SceneFile scene(Garden::kFile);
    ASSERT_TRUE(scene.world);
    for (const std::string rose : {"Yellow", "Blue", "Magenta", "Red"}) {
        const b2Vec2 sensor = scene.bodyBox(rose).GetCenter();
        for (const std::string& picture : {rose, rose + "Glow"}) {
            const b2AABB drawn = scene.pictureBox(picture);
            EXPECT_TRUE(drawn.Contains({sensor, sensor}))
                << scene.name << ": the pick sensor of \"" << rose << "\" at " << sensor
                << " lies off its picture \"" << picture << "\" (" << drawn << ")";
        }
    }
}

}  // namespace
