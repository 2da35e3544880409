#include <cstdio>

#include "bench/EngineBench.h"
#include "bench/HubBench.h"
#include "bench/RoomsBench.h"
#include "bench/StoryBench.h"
#include "bench/armature_bench.h"
#include "bench/physics_bench.h"
#include "bench/services_bench.h"

// Prints the game's speed figures; not a test, nothing here fails on a slow machine.
int main() {
    std::printf("Nibblewick benchmarks\n");
    runEngineBenchmarks();
    runArmatureBenchmarks();
    runServicesBenchmarks();
    runPhysicsBenchmarks();
    runRoomsBenchmarks();
    runHubBenchmarks();
    runStoryBenchmarks();
    return 0;
}
