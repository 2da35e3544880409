/*
 * Holds one constant row per bathroom: scene file, background choice, the girl's armatures, where
 * the door leads, special rules and the host's setup. bathroomLevel turns a level number into a
 * pointer to its row. The scene factory passes the host part to the shared host and the whole row
 * to the room, which branches on these values rather than on the level number. Changing how one
 * bathroom behaves therefore starts here.
 */
#include "rooms/BathroomLevels.h"

#include <utility>

#include "app/SceneFlow.h"
#include "controls/Joystick.h"

namespace {

using Background = BathroomLevel::Background;
using Countdown = CountdownPlan::Kind;

// Levels 1 and 2 load the small file and levels 3 to 8 the girl file. hasGirlBodies has to agree
// with that choice, since the room looks up her bodies by the flag and not by the file.
constexpr const char* kSmallFile = "Level1/bathroom.json";
constexpr const char* kGirlFile = "Level1/bathroom3.json";

// Fills in what the eight hosts share, so a row gives just its level, its animations, its
// countdown and, for level 5, pause logging. The animation list is taken by value and moved on
// into the setup.
HostSetup host(int level, std::vector<const char*> animations, CountdownPlan countdown,
               bool logsPause = false) {
    return {.sceneName = SceneName::bathroomHost(level),
            .joystickLayout = Joystick::kBathroom,
            .joystickY = 260,
            .animations = std::move(animations),
            .countdown = countdown,
            .actionButtonShown = true,
            .logsPause = logsPause};
}

// Built on first use, so scenes registering themselves at start-up can read it.
const BathroomLevel* levels() {
    // Rows must stay in level order because lookup is by position: level 3 is row 2. Fields left
    // out keep the defaults of BathroomLevel, so level 1 keeps the file's own background. Levels 7
    // and 8 set hasGirlBodies but name no armatures, which gives them the bodies without a girl.
    // The rows are built once and stay in place while the game runs, so pointers and references to
    // them remain valid.
    static const BathroomLevel kLevels[] = {
        {.level = 1,
         .sceneFile = kSmallFile,
         .doorLeadsTo = SceneName::lobbyHost(1),
         .doorCheckFirst = true,
         .host = host(1, {"TableTrip", "CheeseEating", "TrapKill"}, {Countdown::LevelRoom, 1})},
        {.level = 2,
         .sceneFile = kSmallFile,
         .background = Background::RandomDarkLight,
         .reseeds = true,
         .doorLeadsTo = SceneName::lobbyHost(2),
         .lowersLeftWalkerForLobbyPotJump = true,
         .host = host(2, {"TableTrip", "CheeseEating", "TrapKill"}, {Countdown::LevelRoom, 2})},
        {.level = 3,
         .sceneFile = kGirlFile,
         .background = Background::ByGirlVariant,
         .girl = {.idle = "GirlIdle",
                  .kill = "GirlKillRat1",
                  .scream = "GirlScream1new(30-12)",
                  .picture = "Level1/Bathroom3.jpg"},
         .hasGirlBodies = true,
         .doorLeadsTo = SceneName::lobbyHost(3),
         .host = host(3,
                      {"TableTrip", "CheeseEating", "TrapKill", "GirlScream1new(30-12)",
                       "GirlKillRat1", "GirlIdle"},
                      {Countdown::LevelRoom, 3})},
        {.level = 4,
         .sceneFile = kGirlFile,
         .background = Background::ByGirlVariant,
         .girl = {.idle = "GirlIdle2.1",
                  .kill = "BlueStripGirlKilling(2.1)",
                  .scream = "GirlScream1.2",
                  .picture = "Level1/Bathroom4.jpg"},
         .hasGirlBodies = true,
         .doorLeadsTo = SceneName::lobbyHost(4),
         .host = host(4,
                      {"TableTrip", "CheeseEating", "TrapKill", "BlueStripGirlKilling(2.1)",
                       "GreyCatKillsRat", "GreyCatSleeps", "GirlIdle2.1", "GirlScream1.2"},
                      {Countdown::LevelRoom, 4})},
        {.level = 5,
         .sceneFile = kGirlFile,
         .background = Background::ByGirlVariant,
         .girl = {.idle = "BlueGirl(plain)Idle",
                  .kill = "GirlKillRat2",
                  .scream = "BlueGirl(1.2)Scream",
                  .picture = "Level1/BathRoomRefrence_Light.jpg"},
         .hasGirlBodies = true,
         .reseeds = true,
         .doorLeadsTo = SceneName::lobbyHost(5),
         .logsSounds = true,
         .host = host(5,
                      {"GreenCatKillsRat", "GreenCatSleep", "TableTrip", "CheeseEating", "TrapKill",
                       "CDAnimation", "BlueGirl(plain)Idle", "GirlKillRat2", "BlueGirl(1.2)Scream"},
                      {Countdown::LevelRoom, 5}, true)},
        {.level = 6,
         .sceneFile = kGirlFile,
         .background = Background::ByGirlVariant,
         .girl = {.idle = "RedGirl2.2",
                  .kill = "RedStripGirlKilling(2.2)",
                  .scream = "GirlScream2.2",
                  .picture = "Level1/Bathroom3.jpg"},
         .hasGirlBodies = true,
         .doorLeadsTo = SceneName::lobbyHost(6),
         .drainToFemaleRideWhenDone = true,
         .host = host(6,
                      {"TableTrip", "CheeseEating", "CDAnimation", "TrapKill", "OrangeCatKillsRat",
                       "OrangeCatSleep", "RedGirl2.2", "RedStripGirlKilling(2.2)", "GirlScream2.2"},
                      {Countdown::LevelRoom, 6})},
        {.level = 7,
         .sceneFile = kGirlFile,
         .background = Background::Reference,
         .hasGirlBodies = true,
         .reseeds = true,
         .doorLeadsTo = SceneName::lobbyHost(7),
         // Level 5's timer and flag: the story's level reuses them.
         .host = host(7, {}, {Countdown::Level7Bathroom, 5})},
        {.level = 8,
         .sceneFile = kGirlFile,
         .background = Background::Reference,
         .hasGirlBodies = true,
         .reseeds = true,
         .doorLeadsTo = SceneName::kitchenHost(8),
         .host = host(8, {}, {Countdown::StoryTimer, 8})},
    };
    return kLevels;
}

}  // namespace

const BathroomLevel* bathroomLevel(int level) {
    // The range test comes first, so 0 or 9 yields null without indexing, and level 8 reads the
    // last row, index 7.
    return level >= 1 && level <= 8 ? &levels()[level - 1] : nullptr;
}
