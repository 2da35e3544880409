#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class BasicRUBELayer;
class b2World;
namespace engine {
class Node;
}

// Looks into running scenes from outside: which physics room a scene holds and where its bodies
// are. The determinism test, the soak and the benchmarks share it.
namespace worldprobe {

// The first physics room in the tree under `node` (itself included), or null.
BasicRUBELayer* roomIn(engine::Node* node);

constexpr uint64_t kHashStart = 14695981039346656037ull;
// Folds `size` bytes into `hash` (FNV-1a).
uint64_t hashBytes(uint64_t hash, const void* data, size_t size);
// Folds every body's position and angle, bit for bit, into `hash` (FNV-1a), in the world's own
// body order.
uint64_t hashBodies(const b2World& world, uint64_t hash);

// The names of SceneName::all() that are registered and whose scene holds a physics room once
// it has run a frame. Builds each scene in the running engine, which is left with no scene.
std::vector<std::string> physicsRoomNames();

}  // namespace worldprobe
