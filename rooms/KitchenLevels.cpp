#include "rooms/KitchenLevels.h"

#include "app/MapHome.h"
#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "controls/Joystick.h"

namespace {

using CheeseStep = KitchenLevel::CheeseStep;

HostSetup host(int level) {
    return {.sceneName = SceneName::kitchenHost(level),
            .joystickLayout = Joystick::kKitchen,
            .joystickY = 200,
            .opaqueWhite = true,
            .animations = {"TableTrip", "CheeseEating", "TrapKill"},
            .countdown = {CountdownPlan::Kind::CarriedOn, level},
            .jumpPulse = true,
            .actionButtonShown = true,
            .actionButtonTurns = true};
}

// Built on first use, so scenes registering themselves at start-up can read it.
const KitchenLevel* levels() {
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
         .host = host(2)},
        {.level = 3,
         .sceneFile = "Level1/kitchenLevel3.json",
         .doorLeadsTo = SceneName::lobbyHost(3),
         .deathRoute = EntryRoute::HubFromLevel3,
         .levelFlag = &MapHome::Level3Unlocked,
         .host = host(3)},
        {.level = 4,
         .sceneFile = "Level1/kitchenLevel4.json",
         .doorLeadsTo = SceneName::lobbyHost(4),
         .deathRoute = EntryRoute::HubFromLevel4,
         .levelFlag = &MapHome::Level4Unlocked,
         .cheeseStep = CheeseStep::UntilSettled,
         .host = host(4)},
        {.level = 5,
         .sceneFile = "Level1/kitchenLevel5.json",
         .doorLeadsTo = SceneName::lobbyHost(5),
         .deathRoute = EntryRoute::HubFromLevel5,
         .levelFlag = &MapHome::Level5Unlocked,
         .cheeseStep = CheeseStep::UntilSettled,
         .cameraRight = 90,
         .host = host(5)},
        {.level = 6,
         .sceneFile = "Level1/kitchenLevel6.json",
         .doorLeadsTo = SceneName::lobbyHost(6),
         .deathRoute = EntryRoute::HubFromLevel6,
         .levelFlag = &MapHome::Level6Unlocked,
         .cheeseStep = CheeseStep::UntilSettled,
         .host = host(6)},
        // No host row: the dialogue scene of level 7 hosts this kitchen.
        {.level = 7,
         .sceneFile = "Level1/kitchenLevel7.json",
         .doorLeadsTo = SceneName::lobbyHost(7),
         .deathRoute = EntryRoute::HubFromLevel7,
         .cheeseStep = CheeseStep::NoPlate},
    };
    return kLevels;
}

}  // namespace

const KitchenLevel* kitchenLevel(int level) {
    return level >= 1 && level <= 7 ? &levels()[level - 1] : nullptr;
}
