#include <cstdio>

#include "bench/EngineBench.h"

// Prints the game's speed figures; not a test, nothing here fails on a slow machine.
int main() {
    std::printf("Nibblewick benchmarks\n");
    runEngineBenchmarks();
    return 0;
}
