#pragma once

#include <cstdint>

// nibblewick-bench --soak: the monkey plays `frames` frames through every scene of the game, a
// new one every 20 s of game time besides the changes it makes itself, and prints the memory
// after a first lap of every scene (when every picture and file has been loaded once) and at the
// end. Returns 1 when the peak grew from the first lap to the end.
int runSoak(uint64_t frames, uint32_t seed);
