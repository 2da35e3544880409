/*
 * Builds the hub for each route back into it and compares the rat, the shown screen, the decoded
 * images, the map page and the view with a table of expected values. The route number passed to
 * build() is what differs between rows. Two more tests cover the animations that a girl level
 * leaves loaded and the first key press after a return from level 5.
 */
#include "HubPlay.h"

#include "app/MapHome.h"
#include "engine/Armature.h"
#include "engine/ArmatureStore.h"

namespace {

// Every way back into the hub, as the rat and the view stand before the first frame.
struct Arrival {
    int fromWhere;
    HubWalker shown;
    b2Vec2 spot;
    // Runs from 1 to 7 and is also the index into screenImages.
    int screen;
    // For routes 5, 0 and 3 the 4 is simply the value set before the build, left untouched.
    int mapPage;
    engine::Vec2 view;
    // True in the rows for screens 5 to 7 and false in those for screens 1 to 4.
    bool switched;
};

// Neighbouring screens in a row lie 800 points apart: 416, 1216 and 2016 for screens 1 to 3, and
// 560, 1360 and 2160 for screens 5 to 7.
const Arrival kArrivals[] = {
    {1, HubWalker::Left, {29.0545f, -15.0706f}, 1, 1, {416, 296}, false},
    {5, HubWalker::Left, {-33.0144f, -14.5968f}, 1, 4, {416, 296}, false},
    {7, HubWalker::Right, {-115.329f, -15.5755f}, 2, 2, {1216, 296}, false},
    {8, HubWalker::Right, {-185.122f, -28.1964f}, 3, 3, {2016, 296}, false},
    {9, HubWalker::Right, {-105.61f, 42.3544f}, 4, 4, {1216, -184.755f}, false},
    {11, HubWalker::Left, {15.8408f, 72.5171f}, 5, 5, {560, -665}, true},
    {10, HubWalker::Down, {-136.513f, 92.5675f}, 6, 6, {1360, -665}, true},
    {14, HubWalker::Right, {-193.355f, 80.7408f}, 7, 7, {2160, -665}, true},
    {13, HubWalker::Left, {-46.6312f, 81.0949f}, 5, 5, {560, -665}, true},
    {12, HubWalker::Down, {-96.9194f, 94.4155f}, 6, 6, {1360, -665}, true},
    {0, HubWalker::Right, {0, -14.85f}, 1, 4, {416, 296}, false},
    {3, HubWalker::Right, {0, -14.85f}, 1, 4, {416, 296}, false},
};

TEST_F(HubPlay, EveryWayBackPutsTheRatAtItsOpeningOnItsScreenWithTheMapOnItsPage) {
    for (const Arrival& row : kArrivals) {
        SCOPED_TRACE("fromWhere " + std::to_string(row.fromWhere));
        MapHome::mapPage = 4;  // routes that do not move the view leave the page alone
        build(row.fromWhere);
        EXPECT_NEAR(ratAt().x, row.spot.x, 1e-3);
        EXPECT_NEAR(ratAt().y, row.spot.y, 1e-3);
        // Exactly one of the four walkers may show, so the three others are checked to be hidden.
        for (HubWalker which : {HubWalker::Left, HubWalker::Right, HubWalker::Up, HubWalker::Down})
            EXPECT_EQ(world().walker(which)->isVisible(), which == row.shown);
        EXPECT_EQ(world().shownScreen(), row.screen);
        for (int screen = 1; screen <= 7; ++screen)
            for (auto* info : world().screenImages[screen])
                EXPECT_EQ(info->sprite->isVisible(), screen == row.screen) << "screen " << screen;
        EXPECT_EQ(decodedScreens(), withinReach(row.screen))
            << "only what can show soon is decoded";
        EXPECT_EQ(MapHome::mapPage, row.mapPage);
        // Picture widths are whole pixels, so the formulas land within a point.
        EXPECT_NEAR(view().x, row.view.x, 1.0);
        EXPECT_NEAR(view().y, row.view.y, 1.0);
        EXPECT_EQ(world().screenSwitched, row.switched);
        // No arrival spot lies on a trigger: the first frames take nothing.
        game.runFrames(30);
        EXPECT_EQ(world().screenSensor, -1);
        EXPECT_FALSE(world().entering);
    }
}

TEST_F(HubPlay, BackFromAGirlLevelTheHubReleasesItsAnimations) {
    game.start("");
    engine::ArmatureStore& store = engine::ArmatureStore::instance();
    // Loaded by hand in place of playing a girl level. The loads are asserted because finding the
    // files absent later would prove nothing if they had not been there.
    ASSERT_TRUE(store.addArmatureFile("Movement/GirlIdle.ExportJson"));
    ASSERT_TRUE(store.addArmatureFile("Movement/GirlKillRat1.ExportJson"));
    build(8);
    EXPECT_FALSE(store.hasFile("Movement/GirlIdle.ExportJson"));
    EXPECT_FALSE(store.hasFile("Movement/GirlKillRat1.ExportJson"));
    // A release that also took the hub's own movement file after it was loaded would fail here.
    EXPECT_TRUE(store.hasFile("Movement/MovementLeftRight.ExportJson"));
}

TEST_F(HubPlay, BackFromLevelFiveTheFirstPressMovesTheRatAtCruiseSpeed) {
    build(11);
    game.keyDown(engine::keys::Left);
    game.runFrames(3);
    // Three frames are enough to be at the full 7 a second.
    EXPECT_NEAR(world().ratBody->GetLinearVelocity().x, -7, 1e-4);
    EXPECT_EQ(world().shownScreen(), 5);
    EXPECT_EQ(MapHome::mapPage, 5);
}

}  // namespace
