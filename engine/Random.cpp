/*
 * Wraps one generator, created on first use and shared by all callers; it is not locked.
 */
#include "engine/Random.h"

#include <ctime>
#include <random>

namespace engine::random {
namespace {
struct Source {
    std::minstd_rand generator{1};
    bool hasFixedSeed = false;
    uint32_t fixedSeed = 0;
};
Source& source() {
    static Source s;
    return s;
}
}  // namespace

void seed(uint32_t value) {
    source().generator.seed(value == 0 ? 1 : value);
}

void reseedFromClock() {
    // A fixed seed is merely stored by setFixedSeed and reaches the generator here.
    seed(source().hasFixedSeed ? source().fixedSeed : static_cast<uint32_t>(std::time(nullptr)));
}

void setFixedSeed(uint32_t value) {
    source().hasFixedSeed = true;
    source().fixedSeed = value;
}

void clearFixedSeed() {
    source().hasFixedSeed = false;
}

int nextInt() {
    // The generator's lowest value is 1, so subtracting its minimum makes draws start at 0.
    return static_cast<int>(source().generator() - std::minstd_rand::min());
}

}  // namespace engine::random
