/*
 * Plays the bathrooms of levels 1 to 8 and checks what differs between them: pictures, the girl,
 * the exits and the countdown. The table-driven tests call startLevel, which clears the static
 * state, puts the girl away and opens the room, and then drive the rat to one exit. The exit shows
 * in two places, the scene that runs next and the code left in StaticInfo::fromWhere. StaticInfo
 * and MapHome outlive a room, so a test sets them after resetAll and before start, where the room
 * picks them up.
 */
#include "BathroomPlay.h"

#include "app/MapHome.h"
#include "app/StaticInfo.h"

namespace {

using engine::keys::Left;
using engine::keys::Right;

// What each level's bathroom looks like and where its ways out lead.
struct LevelCase {
    int level;
    const char* background;  // the picture of "image0"; empty where it is drawn at random
    // Tells whether the room has the girl's animations, not whether she is there: startLevel sends
    // her away even where this is true.
    bool girl;
    // Expected in StaticInfo::fromWhere after the toilet. The codes do not follow the level order:
    // level 5 gives 11 and level 6 gives 10.
    int hubCode;
    // Scene behind the right-hand door; level 8 leads to a kitchen instead of a lobby.
    const char* door;
};

const LevelCase kLevels[] = {
    {1, "Level1/bathroom1.jpg", false, 1, "LobbyScene"},
    {2, "", false, 7, "LobbyScene2"},
    {3, "Level1/BathRoomRefrence.jpg", true, 8, "LobbyScene3"},
    {4, "Level1/BathRoomRefrence.jpg", true, 9, "LobbyScene4"},
    {5, "Level1/BathRoomRefrence.jpg", true, 11, "LobbyScene5"},
    {6, "Level1/BathRoomRefrence.jpg", true, 10, "LobbyScene6"},
    {7, "Level1/BathRoomRefrence.jpg", false, 14, "LobbyScene7"},
    {8, "Level1/BathRoomRefrence.jpg", false, 13, "KitchenScene8"},
};

struct BathroomLevels : BathroomPlay {
    // Over the night bathroom, shaded all over, the toilet's and the pipe's pictures are shaded
    // too; over a lit one they are as bright as the room.
    void expectOverlaysLitLikeTheRoom() {
        // Judged by the picture in use rather than by the level, because level 2 can get either
        // kind. The match is on the whole name, so "BathRoomRefrence_Light.jpg" counts as lit.
        const bool night =
            room().imageInfoNamed("image0")->sprite->file() == "Level1/BathRoomRefrence.jpg";
        for (const char* name : {"toiletFront", "pipeOutlet"}) {
            const auto* overlay = room().imageInfoNamed(name);
            ASSERT_NE(overlay, nullptr) << name;
            ASSERT_NE(overlay->sprite, nullptr) << name;
            // The comparison works both ways: a night room fails without "_evening.png" in the
            // name, and a lit room fails with it.
            EXPECT_EQ(overlay->sprite->file().find("_evening.png") != std::string::npos, night)
                << name << " drawn as " << overlay->sprite->file();
        }
    }
    std::string hostName(int level) { return "BathR" + std::to_string(level); }
    void startLevel(const LevelCase& c) {
        // Must come before the assignments below, so that the story step and the timer are still
        // in place when the room starts.
        StaticInfo::resetAll();
        if (c.level == 8) {
            // Level 8 opens at a step of the story, whose countdown it carries on.
            StaticInfo::whichShowing = 6;
            StaticInfo::GlobalTimer = 100;
        }
        // Has to precede start, since the girl is drawn while the room is being set up. With her
        // present, the walk to the door would end in her attack.
        seedForGirl(false);  // the girl away, so that the door is free
        start(c.level);
    }
};

TEST_F(BathroomLevels, EachLevelHasItsPicturesAndGirl) {
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        startLevel(c);
        ASSERT_TRUE(room().isLive());
        const auto* background = room().imageInfoNamed("image0");
        ASSERT_NE(background, nullptr);
        if (*c.background) {
            EXPECT_EQ(background->sprite->file(), c.background);
        }
        expectOverlaysLitLikeTheRoom();
        EXPECT_EQ(room().girlIdle != nullptr, c.girl);
        // The dead rat's picture goes by level, not by the girl: levels 7 and 8 have it although
        // their girl column is false.
        EXPECT_EQ(room().deadRatSprite != nullptr, c.level >= 3);
        if (room().deadRatSprite) {
            EXPECT_FALSE(room().deadRatSprite->isVisible());
        }
    }
}

TEST_F(BathroomLevels, LevelTwoDrawsADarkOrALightBathroom) {
    std::set<std::string> seen;
    // Twelve fixed seeds make the random choice repeatable while giving both pictures a chance to
    // turn up.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        StaticInfo::resetAll();
        engine::random::setFixedSeed(seed);
        start(2);
        seen.insert(room().imageInfoNamed("image0")->sprite->file());
        expectOverlaysLitLikeTheRoom();
    }
    // Comparing whole sets demands that both pictures occurred and that no third one did.
    EXPECT_EQ(seen, (std::set<std::string>{"Level1/BathRoomRefrence.jpg",
                                           "Level1/BathRoomRefrence_Light.jpg"}));
}

TEST_F(BathroomLevels, TheToiletLeadsToTheHubWithEachLevelsCode) {
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        startLevel(c);
        popOut();
        // Brings the rat from its landing place towards the pot, so that the jump ends inside it.
        hold(Left, 15);
        pressJump();
        ASSERT_TRUE(game.runUntilScene("Level1", 15)) << game.runningSceneName();
        EXPECT_EQ(StaticInfo::fromWhere, c.hubCode);
    }
}

TEST_F(BathroomLevels, TheDoorLeadsToEachLevelsLobby) {
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        startLevel(c);
        popOut();
        game.keyDown(Right);
        ASSERT_TRUE(game.runUntilScene(c.door, 15)) << game.runningSceneName();
        // Released after the scene change, so that the next level in the loop does not begin with
        // the rat walking right.
        game.keyUp(Right);
        // The door leaves 0 on all eight levels, unlike the toilet with its code per level.
        EXPECT_EQ(StaticInfo::fromWhere, 0);
    }
}

TEST_F(BathroomLevels, OnceLevelSixIsDoneItsToiletLeadsToTheFemaleRatsRide) {
    StaticInfo::resetAll();
    seedForGirl(false);
    // Despite its name, this flag marks level 6 itself as completed: with it set the room starts
    // without a countdown and its toilet leads elsewhere. The code in fromWhere stays 10, as in
    // the table.
    MapHome::Level6Unlocked = true;
    start(6);
    EXPECT_EQ(StaticInfo::GlobalTotalTime, 0) << "a completed level has no countdown";
    popOut();
    pressJump();
    EXPECT_TRUE(game.runUntilScene("FemaleGrid", 15)) << game.runningSceneName();
    EXPECT_EQ(StaticInfo::fromWhere, 10);
}

TEST_F(BathroomLevels, LevelsSevenAndEightCarryTheStoryCountdownOver) {
    StaticInfo::resetAll();
    // At this step level 7 takes the running timer over, and the 44 seconds left also become the
    // new total.
    StaticInfo::whichShowing = 5;
    StaticInfo::GlobalTimer = 44;
    start(7);
    EXPECT_TRUE(StaticInfo::dontPlayMusic);
    EXPECT_EQ(StaticInfo::GlobalTotalTime, 44);
    EXPECT_EQ(game.effectsPlayed("TimeStarted.ogg"), 1) << "the carried countdown ticks aloud";

    // Without that step, level 7 begins a countdown of its own from LevelTimer5 and leaves the
    // music on.
    StaticInfo::resetAll();
    start(7);
    EXPECT_FALSE(StaticInfo::dontPlayMusic);
    EXPECT_EQ(StaticInfo::GlobalTotalTime, StaticInfo::LevelTimer5);

    // Level 8 needs just a running timer here: 25 seconds left give a total of 25, with no story
    // step set.
    StaticInfo::resetAll();
    StaticInfo::GlobalTimer = 25;
    start(8);
    EXPECT_EQ(StaticInfo::GlobalTotalTime, 25);
}

}  // namespace
