#pragma once

#include "engine/Types.h"

// Figures of whole processes: the game's start-up to its first frame, the peak memory of a run
// through every scene with each picture set, and the whole scripted game's wall time.
void runProcessBenchmarks();

// nibblewick-bench --tour WxH [--drawn]: the child that visits every scene at that screen size
// (drawing the last frames of each visit when asked) for the peak memory figures.
int runMemoryTour(engine::Size screen, bool drawn);
