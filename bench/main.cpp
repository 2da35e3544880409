/*
 * Chooses between three modes by the first argument: a memory tour, a soak, or with no arguments
 * the whole table. The benchmark functions run one after another and the table is printed once
 * they are all done. Arguments that fit no mode print the usage and exit with 2.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/EngineBench.h"
#include "bench/Figures.h"
#include "bench/HubBench.h"
#include "bench/ProcessBench.h"
#include "bench/RoomSweepBench.h"
#include "bench/RoomsBench.h"
#include "bench/Soak.h"
#include "bench/StoryBench.h"
#include "bench/armature_bench.h"
#include "bench/physics_bench.h"
#include "bench/services_bench.h"

namespace {

const char* kUsage =
    "Usage: nibblewick-bench                 print the table of the game's figures\n"
    "       nibblewick-bench --soak [FRAMES] [--seed N]\n"
    "                                        the monkey plays FRAMES frames (default a million)\n"
    "                                        through every scene; prints the memory\n";

}  // namespace

// Prints the game's speed figures; not a test, nothing here fails on a slow machine.
int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--tour") == 0) {
        int width = 0, height = 0;
        // Both numbers must be read: "800x480" passes, "800" alone exits with 2.
        if (std::sscanf(argv[2], "%dx%d", &width, &height) != 2) return 2;
        const bool drawn = argc >= 4 && std::strcmp(argv[3], "--drawn") == 0;
        return runMemoryTour(engine::Size(static_cast<float>(width), static_cast<float>(height)),
                             drawn);
    }
    if (argc >= 2 && std::strcmp(argv[1], "--soak") == 0) {
        unsigned long long frames = 1000000;
        unsigned long seed = 1;
        // The frame count and --seed may come in either order. A count of 0 or a word parses to 0
        // and brings up the usage, and so does --seed as the last argument, since without a value
        // it is read as a count.
        for (int i = 2; i < argc; ++i) {
            if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
                seed = std::strtoul(argv[++i], nullptr, 10);
            else if (!(frames = std::strtoull(argv[i], nullptr, 10)))
                return std::fprintf(stderr, "%s", kUsage), 2;
        }
        return runSoak(frames, static_cast<uint32_t>(seed));
    }
    if (argc > 1) return std::fprintf(stderr, "%s", kUsage), 2;
    std::printf("Nibblewick benchmarks\n");
    runEngineBenchmarks();
    runArmatureBenchmarks();
    runServicesBenchmarks();
    runPhysicsBenchmarks();
    runRoomsBenchmarks();
    runHubBenchmarks();
    runStoryBenchmarks();
    runRoomSweepBenchmarks();
    runProcessBenchmarks();
    figures::print();
    return 0;
}
