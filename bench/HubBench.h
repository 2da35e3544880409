#pragma once

// The cost of one frame of the hub (world, host, armatures, not drawn) while the rat glides.
void runHubBenchmarks();
