#pragma once

#include <vector>

#include "controls/SceneHost.h"
#include "rooms/KitchenPart.h"

// What differs between the kitchens of levels 1 to 7 (Kitchen, Kitchen2 ... Kitchen7) and their
// hosts; everything else is the one kitchen core.
struct KitchenLevel {
    int level = 0;
    const char* sceneFile = nullptr;
    const char* doorLeadsTo = nullptr;
    int deathRoute = 0;  // StaticInfo::fromWhere when a life lost sends the rat to the hub
    // The level's MapHome flag, set by eating the cheese; null in level 7 (no cheese there).
    bool* levelFlag = nullptr;

    enum class CheeseStep {
        OncePerLevel,  // not once the level's flag is set, nor while StaticInfo::HideCheese
        EveryVisit,    // the flag is not tested; the sound only until it is set (level 2)
        UntilSettled,  // as OncePerLevel, but StaticInfo::cheeseAten stands for HideCheese
        NoPlate,       // nothing carries the plate's tag: never
    } cheeseStep = CheeseStep::OncePerLevel;

    float cameraRight = 91;  // the room layer's x once the rat is right of the camera line
    // The hazards and puzzles of the level, built with the room.
    std::vector<KitchenPartMaker> parts;
    // The host offers the grab button of the cloth's top (KitchenGrabHost).
    bool grabButton = false;

    HostSetup host;  // no scene name: another scene hosts the room
};

// Levels 1 to 7; null outside.
const KitchenLevel* kitchenLevel(int level);
