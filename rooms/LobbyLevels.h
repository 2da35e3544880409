#pragma once

#include "controls/SceneHost.h"

// Contact tags of the lobbies. The door names say where they stand, not where they lead:
// "BathroomDoor" leads on to the kitchen, "KitchenDoor" back to the bathroom.
namespace LobbyTag {
enum : int {
    BathroomDoor = 4,
    KitchenDoor = 15,
    FirstTrap = 20,  // "trap1"; "trap2" is 21 ... "trap8" 27
};
}  // namespace LobbyTag

// What differs between the eight lobbies (Lobby, Lobby2 ... Lobby8) and their hosts.
struct LobbyLevel {
    int level = 0;
    const char* sceneFile = nullptr;
    int traps = 0;                 // "trap1" ... "trapN"
    bool trapKillPerTrap = false;  // one "TrapKill" armature per trap (level 4), else one for all
    bool trapCostsSound = false;   // the life-loss sound when a trap ends the rat
    float bathroomFade = 0;        // seconds; 0 is at once
    float kitchenFade = 0;
    const char* kitchenDoorLeadsTo = nullptr;  // the scene "BathroomDoor" leads to
    bool startsJumpMovement = false;           // the hidden jump armature plays from set-up on
    bool bathroomExitFirst = false;            // checked before the trap and the jump, not after
    bool wallPicture = false;  // level 7: "m_ImageWall" is tappable, the rat at local depth 1
    HostSetup host;

    bool hasTraps() const { return traps > 0; }
};

// Levels 1 to 8; null outside.
const LobbyLevel* lobbyLevel(int level);
