/*
 * Holds the settings in which the eight lobbies differ, one table row per level, for the room and
 * its host to read. host() fills in what the hosts share and takes the countdown, the trap
 * animation and the music as arguments. lobbyLevel is the way in from outside: it checks the range
 * and returns a pointer into a static table, so callers may keep it.
 */
#include "rooms/LobbyLevels.h"

#include <utility>

#include "app/SceneFlow.h"
#include "controls/Joystick.h"

namespace {

using Countdown = CountdownPlan::Kind;

constexpr const char* kMusic = "tip_toe_synth_strings_loop_.mp3";

// The trap levels register the trap's animation themselves: a run may reach the level-7 lobby
// without passing a bathroom host that registers it.
HostSetup host(int level, CountdownPlan countdown, bool traps, const char* music = nullptr) {
    // Designated initialisers must follow the order in which HostSetup declares its members, and
    // members left out keep their defaults. Only levels 5 and 6 pass music; for the others it
    // stays null.
    HostSetup setup{.sceneName = SceneName::lobbyHost(level),
                    .joystickLayout = Joystick::kLobby,
                    .joystickY = 200,
                    .opaqueWhite = true,
                    .music = music,
                    .countdown = countdown,
                    .jumpPulse = true};
    // LobbyRoom creates its snaps under this same name, so `traps` has to be true for each row
    // with a trap count above zero, here levels 4 to 8.
    if (traps) setup.animations = {"TrapKill"};
    return setup;
}

// Built on first use, so scenes registering themselves at start-up can read it.
const LobbyLevel* levels() {
    // The order of the rows matters, because lobbyLevel finds a row by its place and not by its
    // .level field. Within a row the level is repeated in .level, the kitchen's scene name, the
    // host's name and the countdown, and these must agree. Fields left out keep LobbyLevel's
    // defaults, so a row without a fade changes scene at once.
    static const LobbyLevel kLevels[] = {
        {.level = 1,
         .sceneFile = "Level1/Lobby.json",
         .kitchenDoorLeadsTo = SceneName::kitchenHost(1),
         .host = host(1, {Countdown::CarriedOn, 1}, false)},
        {.level = 2,
         .sceneFile = "Level1/Lobby2.json",
         .bathroomFade = 2,
         .kitchenFade = 2,
         .kitchenDoorLeadsTo = SceneName::kitchenHost(2),
         .startsJumpMovement = true,
         .host = host(2, {Countdown::CarriedOn, 2}, false)},
        {.level = 3,
         .sceneFile = "Level1/Lobby3.json",
         .bathroomFade = 2,
         .kitchenFade = 2,
         .kitchenDoorLeadsTo = SceneName::kitchenHost(3),
         .startsJumpMovement = true,
         .host = host(3, {Countdown::CarriedOn, 3}, false)},
        {.level = 4,
         .sceneFile = "Level1/Lobby4.json",
         .traps = 2,
         .trapKillPerTrap = true,
         .trapCostsSound = true,
         .kitchenFade = 2,
         .kitchenDoorLeadsTo = SceneName::kitchenHost(4),
         .startsJumpMovement = true,
         .bathroomExitFirst = true,
         .host = host(4, {Countdown::CarriedOn, 4}, true)},
        {.level = 5,
         .sceneFile = "Level1/Lobby5.json",
         .traps = 8,
         .trapCostsSound = true,
         .kitchenFade = 2,
         .kitchenDoorLeadsTo = SceneName::kitchenHost(5),
         .startsJumpMovement = true,
         .bathroomExitFirst = true,
         .host = host(5, {Countdown::CarriedOn, 5}, true, kMusic)},
        {.level = 6,
         .sceneFile = "Level1/Lobby6.json",
         .traps = 8,
         .trapCostsSound = true,
         .kitchenFade = 2,
         .kitchenDoorLeadsTo = SceneName::kitchenHost(6),
         .startsJumpMovement = true,
         .bathroomExitFirst = true,
         .host = host(6, {Countdown::CarriedOn, 6}, true, kMusic)},
        {.level = 7,
         .sceneFile = "Level1/Lobby7.json",
         .traps = 8,
         .kitchenFade = 2,
         .kitchenDoorLeadsTo = SceneName::kitchenHost(7),
         .startsJumpMovement = true,
         .bathroomExitFirst = true,
         .wallPicture = true,
         .host = host(7, {Countdown::StoryOrCarried, 7}, true)},
        {.level = 8,
         .sceneFile = "Level1/Lobby8.json",
         .traps = 8,
         .kitchenFade = 2,
         .kitchenDoorLeadsTo = SceneName::kitchenHost(8),
         .startsJumpMovement = true,
         .bathroomExitFirst = true,
         .host = host(8, {Countdown::StoryTimer, 8}, true)},
    };
    return kLevels;
}

}  // namespace

const LobbyLevel* lobbyLevel(int level) {
    // The range is tested before the table is indexed: 8 gives index 7, the last row, while 0 and
    // 9 give null.
    return level >= 1 && level <= 8 ? &levels()[level - 1] : nullptr;
}
