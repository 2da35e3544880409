#include "rooms/KitchenHost.h"

#include "app/StaticInfo.h"
#include "engine/SceneRegistry.h"
#include "rooms/KitchenGrabHost.h"

namespace {

[[maybe_unused]] const bool registered = [] {
    for (int level = 1; kitchenLevel(level); ++level) {
        const char* name = kitchenLevel(level)->host.sceneName;
        if (name)
            engine::SceneRegistry::instance().add(name, [level] { return kitchenScene(level); });
    }
    return true;
}();

}  // namespace

std::unique_ptr<engine::Scene> kitchenScene(int level) {
    const KitchenLevel* table = kitchenLevel(level);
    if (!table || !table->host.sceneName) return nullptr;
    // Set before the room is built, so it holds from the room's first frame; the countdown
    // carries on only while the level is not settled (the host's countdown plan).
    StaticInfo::HideCheese = *table->levelFlag;
    auto makeRoom = [table] { return KitchenRoom::create(*table); };
    if (table->grabButton) return KitchenHost::createScene<KitchenGrabHost>(table->host, makeRoom);
    return KitchenHost::createScene<KitchenHost>(table->host, makeRoom);
}
