#pragma once

#include <cstdint>

namespace engine {

// The game's one pseudo-random source, seeded at launch; the same seed gives the same draws
// on every platform.
namespace random {
void seed(uint32_t value);
uint32_t lastSeed();
// Uniform in [0, 2^31 - 1).
int nextInt();
}  // namespace random

}  // namespace engine
