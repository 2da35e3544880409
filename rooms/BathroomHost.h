#pragma once

#include <memory>

#include "controls/SceneHost.h"
#include "rooms/BathroomRoom.h"

// A bathroom with the joystick and the HUD on the shared host, set up by its level's table.
using BathroomHost = RoomHost<BathroomRoom>;

// Null outside levels 1 to 8 or when the room cannot be built.
std::unique_ptr<engine::Scene> bathroomScene(int level);

// The hosts by the names the rest of the game uses: BathR3::createScene().
template <int Level>
struct BathRHost {
    static std::unique_ptr<engine::Scene> createScene() { return bathroomScene(Level); }
};

using BathR1 = BathRHost<1>;
using BathR2 = BathRHost<2>;
using BathR3 = BathRHost<3>;
using BathR4 = BathRHost<4>;
using BathR5 = BathRHost<5>;
using BathR6 = BathRHost<6>;
using BathR7 = BathRHost<7>;
using BathR8 = BathRHost<8>;
