// The female rat's ride: reached from bathroom 6's drain once level 6 is done, it glides left
// through the top screens to the level-7 opening and hands over to the hub once.
#include <gtest/gtest.h>

#include "HubPlay.h"
#include "app/MapHome.h"
#include "app/StaticInfo.h"
#include "engine/ArmatureStore.h"
#include "rooms/BathroomPlay.h"
#include "story/FemaleGrid.h"
#include "story/FemaleRatGrid.h"

namespace {

struct FemaleRide : BathroomPlay {
    // Null while no FemaleGrid host is running, so callers first make sure that the scene is up.
    FemaleRatGrid* ride() const {
        auto* host = game.running<FemaleGrid>();
        return host ? host->femaleRatGrid : nullptr;
    }
    // Goes straight to the ride without playing bathroom 6, so the route that the drain would have
    // left is set by hand before the scene starts.
    void enterRide() {
        engine::Engine::instance().reset();
        StaticInfo::fromWhere = EntryRoute::HubFromLevel6;
        game.start("FemaleGrid");
        ASSERT_NE(ride(), nullptr);
    }
};

TEST_F(FemaleRide, FromBathroomSixsDrainTheRideGlidesLeftToLevelSevenAndIntoTheHub) {
    seedForGirl(false);
    MapHome::Level6Unlocked = true;
    start(6);
    popOut();
    hold(engine::keys::Left, 15);
    pressJump();
    ASSERT_TRUE(game.runUntilScene("FemaleGrid", 15)) << game.runningSceneName();
    FemaleRatGrid& room = *ride();
    EXPECT_TRUE(engine::ArmatureStore::instance().hasFile(FemaleGrid::kAnimationFile));
    EXPECT_EQ(room.position(), (engine::Vec2{1360, -665})) << "screen 6";
    EXPECT_EQ(decodedScreensOf(room.screenImages), (std::vector<int>{6, 7}))
        << "screen 6 and the one it leads to";

    // Sixty frames make one second, so the distance covered equals the speed: a change of -7 means
    // 7 a second to the left.
    float x = room.ratBody->GetPosition().x;
    game.runFrames(60);
    EXPECT_NEAR(room.ratBody->GetPosition().x - x, -7.0f, 0.05f) << "gliding left at 7 a second";
    EXPECT_TRUE(room.pairLeft->isVisible());
    EXPECT_FALSE(room.pairRight->isVisible() || room.pairUp->isVisible() ||
                 room.pairDown->isVisible());

    // The view's x goes from 1360 to 2160, one screen of 800 points further on. Screen 6's images
    // must be gone by then, leaving 7 as the one decoded screen.
    ASSERT_TRUE(runUntil([&] { return room.position().x == 2160; }, 10)) << "screen 7";
    EXPECT_EQ(decodedScreensOf(room.screenImages), (std::vector<int>{7}));
    EXPECT_LT(room.ratBody->GetPosition().x, -141.0f) << "switched at the screen edge";
    ASSERT_TRUE(runUntil([&] { return room.entering; }, 12)) << "reaches \"Level7\"";
    EXPECT_EQ(StaticInfo::fromWhere, EntryRoute::HubFromLevel6);

    // A second touch while the fade runs hands over nothing more.
    StaticInfo::fromWhere = -99;
    // Moves the body off the opening and back onto it, with a world step at each place, so that
    // Box2D ends the old contact and begins a new one. Stepping the world directly leaves the fade
    // where it is. A second hand-over would overwrite the -99.
    b2Body* rat = room.ratBody;
    rat->SetTransform({-190, 80.9f}, 0);
    room.getWorld()->Step(1.0f / 60, 8, 3);
    rat->SetTransform({-198, 80.9f}, 0);
    room.getWorld()->Step(1.0f / 60, 8, 3);
    EXPECT_EQ(StaticInfo::fromWhere, -99);
    // Puts back what the marker value replaced, so the hub is reached with the ride's own route.
    StaticInfo::fromWhere = EntryRoute::HubFromLevel6;

    ASSERT_TRUE(game.runUntilScene("Level1", 2.5)) << game.runningSceneName();
    EXPECT_EQ(StaticInfo::fromWhere, EntryRoute::HubFromLevel6);
    EXPECT_FALSE(engine::ArmatureStore::instance().hasFile(FemaleGrid::kAnimationFile));
}

TEST_F(FemaleRide, StartsWithOneBurstToTheRightThenGlidesLeft) {
    enterRide();
    FemaleRatGrid& room = *ride();
    float x = room.ratBody->GetPosition().x;
    game.runFrames(1);
    // The first frame moves at 100 a second, 100 / 60 or about 1.67 to the right, and the second
    // at 7 a second to the left, about 0.117. Each frame is measured alone, because a longer
    // stretch would blend the burst into the glide.
    EXPECT_NEAR(room.ratBody->GetPosition().x - x, 100.0f / 60, 1e-3);
    x = room.ratBody->GetPosition().x;
    game.runFrames(1);
    EXPECT_NEAR(room.ratBody->GetPosition().x - x, -7.0f / 60, 1e-3);
}

TEST_F(FemaleRide, TheOtherOpeningsTakeNoOne) {
    const b2Vec2 openings[] = {{35.1f, -14.85f},    {-121.1f, -14.85f}, {-190.1f, -28.2f},
                               {-110.1f, 42.3544f}, {20.6f, 72.5171f},  {-139.3f, 92.5675f},
                               {-37.68f, 101.6f},   {-101.1f, 94.4155f}};
    enterRide();
    FemaleRatGrid& room = *ride();
    for (const b2Vec2& at : openings) {
        // SetTransform only places the body. Contacts at the new spot are found by the world steps
        // in the frames that follow, so the checks have to come after them.
        room.ratBody->SetTransform(at, 0);
        game.runFrames(2);
        EXPECT_FALSE(room.entering) << at.x << ", " << at.y;
        EXPECT_FALSE(engine::Engine::instance().isInTransition());
    }
    EXPECT_EQ(game.runningSceneName(), "FemaleGrid");
}

}  // namespace
