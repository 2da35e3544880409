#pragma once

#include <memory>

#include "controls/SceneHost.h"
#include "rooms/KitchenRoom.h"

// A kitchen with the joystick and the HUD on the shared host, set up by its level's table.
using KitchenHost = RoomHost<KitchenRoom>;

// Levels 1 to 6 (kitchen 7 is hosted by its dialogue scene); null outside, or when the room
// cannot be built.
std::unique_ptr<engine::Scene> kitchenScene(int level);
