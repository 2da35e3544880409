#pragma once

#include <cstdint>

// nibblewick-bench --soak: the monkey plays `frames` frames through every scene of the game, a
// new one every 20 s of game time besides the changes it makes itself, and prints the memory
// after a first lap of every scene (when every kind of file has been read once) and at the end,
// both in the same scene. Returns 1 when the memory grew between the two.
int runSoak(uint64_t frames, uint32_t seed);
