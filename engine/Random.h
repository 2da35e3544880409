#pragma once

#include <cstdint>

namespace engine {

// The game's one pseudo-random source, seeded at launch; the same seed gives the same draws
// on every platform.
namespace random {
void seed(uint32_t value);
// Uniform in [0, 2^31 - 1).
int nextInt();
// Seeds with the time in seconds, or with the run's fixed seed when it has one, so that a
// scripted or recorded run draws the same numbers every time.
void reseedFromClock();
void setFixedSeed(uint32_t value);
void clearFixedSeed();
}  // namespace random

}  // namespace engine
