/*
 * Finds the physics room in a scene's node tree and reduces body positions to one number that two
 * runs can compare. The room names are found by starting each registered scene in turn, which
 * replaces whatever the engine was running.
 */
#include "app/WorldProbe.h"

#include "app/SceneFlow.h"
#include "engine/Engine.h"
#include "engine/SceneRegistry.h"
#include "physics/BasicRUBELayer.h"

uint64_t worldprobe::hashBytes(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

BasicRUBELayer* worldprobe::roomIn(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* room = dynamic_cast<BasicRUBELayer*>(node)) return room;
    // Depth first, in child order: a whole branch is searched before the next sibling.
    for (engine::Node* child : node->children())
        if (BasicRUBELayer* room = roomIn(child)) return room;
    return nullptr;
}

uint64_t worldprobe::hashBodies(const b2World& world, uint64_t hash) {
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        const b2Vec2 at = body->GetPosition();
        // Raw float bits are hashed, so the smallest difference changes the result, and 0.0 and
        // -0.0 count as different.
        const float values[] = {at.x, at.y, body->GetAngle()};
        hash = hashBytes(hash, values, sizeof values);
    }
    return hash;
}

std::vector<std::string> worldprobe::physicsRoomNames() {
    engine::Engine& engine = engine::Engine::instance();
    std::vector<std::string> names;
    for (const char* name : SceneName::all()) {
        if (!engine::SceneRegistry::instance().has(name)) continue;
        engine.reset();
        engine.runWithScene(engine::SceneRegistry::instance().create(name));
        engine.runFrame();
        if (roomIn(engine.runningScene())) names.push_back(name);
    }
    engine.reset();
    return names;
}
