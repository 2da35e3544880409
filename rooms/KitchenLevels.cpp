/*
 * Holds the table that tells the seven kitchens apart: scene file, exits, the flag that eating the
 * cheese sets, the rule for the cheese and the parts to build. A row holds makers rather than
 * parts, so each room built from it gets parts of its own while the row stays shared and constant.
 * The room and the host code both reach a row through kitchenLevel, and at start-up they walk the
 * levels by counting up from 1 until it returns null.
 */
#include "rooms/KitchenLevels.h"

#include "app/MapHome.h"
#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "controls/Joystick.h"
#include "rooms/KitchenCat.h"
#include "rooms/KitchenCloth.h"
#include "rooms/KitchenFemaleRat.h"
#include "rooms/KitchenTags.h"
#include "rooms/KitchenTraps.h"

namespace {

using CheeseStep = KitchenLevel::CheeseStep;
using Spring = KitchenTraps::Spring;

// The kitchen's own animations and those of the level's hazards.
HostSetup host(int level, std::vector<const char*> hazards = {}) {
    // These three go to every level that calls this, so a row passes only what its own hazards
    // add; level 1 passes nothing.
    std::vector<const char*> animations = {"TableTrip", "CheeseEating", "TrapKill"};
    animations.insert(animations.end(), hazards.begin(), hazards.end());
    // The scene name marks a kitchen as hosted: where a row has none, kitchenScene returns null
    // and no scene is registered for that level.
    return {.sceneName = SceneName::kitchenHost(level),
            .joystickLayout = Joystick::kKitchen,
            .joystickY = 200,
            .opaqueWhite = true,
            .animations = animations,
            .countdown = {CountdownPlan::Kind::CarriedOn, level},
            .jumpPulse = true,
            .actionButtonShown = true,
            .actionButtonTurns = true};
}

// Traps named `names`, tagged one after another from the first trap's tag.
std::vector<KitchenTraps::Trap> trapsInOrder(std::initializer_list<const char*> names) {
    std::vector<KitchenTraps::Trap> traps;
    // The tag is worked out before the trap goes in, so it counts the traps already there: in
    // level 4 "trap" gets KitchenTag::Trap, "trap1" gets Trap + 1 and "trap2" gets Trap + 2. The
    // order of the names therefore decides the tags, and the longest list, level 6 with eleven
    // traps, needs the values up to Trap + 10 for itself.
    for (const char* name : names)
        traps.push_back({name, KitchenTag::Trap + static_cast<int>(traps.size())});
    return traps;
}

// Built on first use, so scenes registering themselves at start-up can read it.
const KitchenLevel* levels() {
    // Rows must stay in level order without gaps, because kitchenLevel finds a row by its position
    // and not by its level field. The flags are held by address, so a reader sees their present
    // value and not the one from when the table was built.
    static const KitchenLevel kLevels[] = {
        {.level = 1,
         .sceneFile = "Level1/kitchen.json",
         .doorLeadsTo = SceneName::lobbyHost(1),
         .deathRoute = EntryRoute::HubFromLevel1,
         .levelFlag = &MapHome::Level1Unlocked,
         .host = host(1)},
        {.level = 2,
         .sceneFile = "Level1/kitchenLevel2.json",
         .doorLeadsTo = SceneName::lobbyHost(2),
         .deathRoute = EntryRoute::HubFromLevel2,
         .levelFlag = &MapHome::Level2Unlocked,
         .cheeseStep = CheeseStep::EveryVisit,
         .parts = {KitchenTraps::maker({.traps = {{"trap", KitchenTag::Trap}}})},
         .host = host(2)},
        {.level = 3,
         .sceneFile = "Level1/kitchenLevel3.json",
         .doorLeadsTo = SceneName::lobbyHost(3),
         .deathRoute = EntryRoute::HubFromLevel3,
         .levelFlag = &MapHome::Level3Unlocked,
         .parts = {KitchenTraps::maker(
             {.traps = {{"trap", KitchenTag::Trap}, {"trap1", KitchenTag::Trap}},
              .spring = Spring::BothTogether})},
         .host = host(3)},
        {.level = 4,
         .sceneFile = "Level1/kitchenLevel4.json",
         .doorLeadsTo = SceneName::lobbyHost(4),
         .deathRoute = EntryRoute::HubFromLevel4,
         .levelFlag = &MapHome::Level4Unlocked,
         .cheeseStep = CheeseStep::UntilSettled,
         .parts = {KitchenCat::maker({.sleeps = "GreyCatSleeps",
                                      .kills = "GreyCatKillsRat",
                                      .milk = "MilkCartonNew"}),
                   KitchenTraps::maker({.traps = trapsInOrder({"trap", "trap1", "trap2"}),
                                        .spring = Spring::AtTouchedTrap})},
         .host = host(4, {"TomatoFall", "GreyCatSleeps", "GreyCatKillsRat", "MilkCartonNew"})},
        {.level = 5,
         .sceneFile = "Level1/kitchenLevel5.json",
         .doorLeadsTo = SceneName::lobbyHost(5),
         .deathRoute = EntryRoute::HubFromLevel5,
         .levelFlag = &MapHome::Level5Unlocked,
         .cheeseStep = CheeseStep::UntilSettled,
         .cameraRight = 90,
         .parts = {KitchenCat::maker({.sleeps = "GreenCatSleep", .kills = "GreenCatKillsRat"}),
                   KitchenTraps::maker(
                       {.traps = trapsInOrder({"trap1End", "trap2", "trap3", "trap4"}),
                        .spring = Spring::AtTouchedTrap}),
                   KitchenCloth::maker({})},
         .grabButton = true,
         .host = host(5, {"TomatoFall", "GreenCatSleep", "GreenCatKillsRat", "CDAnimation"})},
        {.level = 6,
         .sceneFile = "Level1/kitchenLevel6.json",
         .doorLeadsTo = SceneName::lobbyHost(6),
         .deathRoute = EntryRoute::HubFromLevel6,
         .levelFlag = &MapHome::Level6Unlocked,
         .cheeseStep = CheeseStep::UntilSettled,
         // No milk carton here: nothing in this kitchen could knock one over.
         .parts = {KitchenCat::maker({.sleeps = "OrangeCatSleep",
                                      .kills = "OrangeCatKillsRat",
                                      .waitsForTrip = true}),
                   KitchenTraps::maker(
                       {.traps = trapsInOrder({"trap1", "trap2", "trap3", "trap4", "trap5", "trap6",
                                               "trap7", "trap8", "trap9", "trap10", "trap11"}),
                        .spring = Spring::AtTouchedTrap}),
                   KitchenCloth::maker({.poleRideHidesButton = true})},
         .grabButton = true,
         .host = host(6, {"TomatoFall", "OrangeCatSleep", "OrangeCatKillsRat", "CDAnimation"})},
        // No host row: the dialogue scene of level 7 hosts this kitchen.
        {.level = 7,
         .sceneFile = "Level1/kitchenLevel7.json",
         .doorLeadsTo = SceneName::lobbyHost(7),
         .deathRoute = EntryRoute::HubFromLevel7,
         .cheeseStep = CheeseStep::NoPlate,
         .parts = {KitchenFemaleRat::maker()}},
    };
    return kLevels;
}

}  // namespace

const KitchenLevel* kitchenLevel(int level) {
    // Level 1 sits at index 0 and level 7 at index 6; 0 and 8 give null without touching the
    // table. The null at 8 ends the start-up loops, so a new level needs both a row and a higher
    // limit here.
    return level >= 1 && level <= 7 ? &levels()[level - 1] : nullptr;
}
