#pragma once

// The cost of one frame of the story's rooms (the garden, the level-8 table; logic, physics and
// animation, not drawn) while the rat walks about.
void runStoryBenchmarks();
