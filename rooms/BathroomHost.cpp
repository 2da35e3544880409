/*
 * Registers a factory for each of the eight bathrooms under its host's scene name during static
 * initialisation; when called, the factory looks up the level's table and builds the room from it.
 */
#include "rooms/BathroomHost.h"

#include "engine/SceneRegistry.h"

namespace {

[[maybe_unused]] const bool registered = [] {
    for (int level = 1; level <= 8; ++level)
        engine::SceneRegistry::instance().add(bathroomLevel(level)->host.sceneName,
                                              [level] { return bathroomScene(level); });
    return true;
}();

}  // namespace

std::unique_ptr<engine::Scene> bathroomScene(int level) {
    const BathroomLevel* table = bathroomLevel(level);
    if (!table) return nullptr;
    return BathroomHost::createScene<BathroomHost>(
        table->host, [table] { return BathroomRoom::create(*table); });
}
