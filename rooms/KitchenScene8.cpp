/*
 * Registers kitchen 8's host and builds its scene around a Kitchen8 room, moving the rat beside
 * the table when it arrives by the handover route with whichCheese set.
 */
#include "rooms/KitchenScene8.h"

#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "controls/Joystick.h"
#include "engine/SceneRegistry.h"

namespace {

[[maybe_unused]] const bool registered = [] {
    engine::SceneRegistry::instance().add(SceneName::kitchenHost(8),
                                          [] { return KitchenScene8::createScene(); });
    return true;
}();

}  // namespace

const HostSetup KitchenScene8::kSetup = {
    .sceneName = SceneName::kitchenHost(8),
    .joystickLayout = Joystick::kKitchen,
    .joystickY = 200,
    .opaqueWhite = true,
    .animations = {"TableTrip", "CheeseEating", "TrapKill"},
    .countdown = {.kind = CountdownPlan::Kind::StoryTimer},
    .jumpPulse = true,
    .actionButtonShown = true,
    .actionButtonTurns = true,
};

std::unique_ptr<engine::Scene> KitchenScene8::createScene() {
    return SceneHost::createScene<KitchenScene8>(kSetup, [] { return Kitchen8::create(); });
}

void KitchenScene8::addFamilyParts() {
    // Both conditions must hold: a nonzero whichCheese, -1 included, does not move the rat when it
    // arrives by another route.
    if (StaticInfo::whichCheese != 0 && StaticInfo::fromWhere == EntryRoute::Handover)
        room()->placeBesideTable();
}
