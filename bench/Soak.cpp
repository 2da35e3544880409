/*
 * Plays the game for a long time with the seeded monkey and compares resident memory at two like
 * moments. A lap through all scenes comes first, so what they load once is already in the
 * baseline. The baseline and the final reading both go through settledIn with the same scene, and
 * their difference decides the exit status. Readings printed in between are taken mid-play and do
 * not affect the result.
 */
#include "bench/Soak.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>

#include "bench/Memory.h"
#include "bench/Tour.h"
#include "engine/Engine.h"
#include "engine/Layer.h"
#include "engine/Log.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryHeldBack = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryHeldBack = true;
#else
constexpr bool kMemoryHeldBack = false;
#endif
#else
constexpr bool kMemoryHeldBack = false;
#endif

// Twenty seconds at the tour's 60 frames a second, 1200 frames.
constexpr int kVisitFrames = 20 * 60;
// What the allocator may keep for itself between two readings without anything having leaked.
constexpr long kSlackKiB = 2048;

// The memory in one state: `scene` entered and run a second, so that readings compare alike,
// with the allocator's free pages handed back so that only what is in use is counted.
MemoryUse settledIn(Tour& tour, const std::string& scene) {
    tour.enter(scene);
    tour.frames(60);
    malloc_trim(0);
    return memoryNow();
}

}  // namespace

int runSoak(uint64_t frames, uint32_t seed) {
    engine::setLogThreshold(engine::LogLevel::Error);
    const auto start = std::chrono::steady_clock::now();
    Tour tour({800, 480}, seed);
    engine::Engine& engine = engine::Engine::instance();
    for (const std::string& scene : tour.scenes()) {
        tour.enter(scene);
        tour.frames(kVisitFrames);
    }
    const MemoryUse first = settledIn(tour, tour.scenes().front());
    const int changesBefore = engine.sceneChanges();
    std::printf("soak: %zu scenes, seed %u, %llu frames\n", tour.scenes().size(), seed,
                static_cast<unsigned long long>(frames));
    std::printf("  after one lap of every scene, in %s: %s\n", tour.scenes().front().c_str(),
                describe(first).c_str());
    // Runs of a million frames or more report every 100000; shorter ones about three times. For
    // 1000 frames the step is 251, giving lines at 251, 502 and 753. The added 1 keeps the step
    // above zero when frames is below 4, as it is used as a divisor.
    const uint64_t report = frames >= 1000000 ? 100000 : frames / 4 + 1;
    for (uint64_t frame = 0; frame < frames; ++frame) {
        // Frame 0 qualifies too, so play starts in a scene the monkey picked.
        if (frame % kVisitFrames == 0) tour.enter(tour.anyScene());
        tour.frame();
        if ((frame + 1) % report == 0)
            std::printf("  frame %8llu (%s): %s\n", static_cast<unsigned long long>(frame + 1),
                        engine.runningScene() ? engine.runningScene()->name().c_str() : "-",
                        describe(memoryNow()).c_str());
    }
    const MemoryUse last = settledIn(tour, tour.scenes().front());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long grown = last.residentKiB - first.residentKiB;
    std::printf("  at the end, %d scene changes later, in %s: %s\n",
                engine.sceneChanges() - changesBefore, tour.scenes().front().c_str(),
                describe(last).c_str());
    std::printf("  memory %s: %+.1f MB resident in the same scene as after the first lap, %.0f s\n",
                grown > kSlackKiB ? "GREW" : "flat", grown / 1024.0, seconds);
    if (kMemoryHeldBack) {
        std::printf("  (the sanitizers hold freed memory back: growth is not a fault here)\n");
        return 0;
    }
    // Growth of exactly 2048 KiB still counts as flat, and so does a drop, as the difference is
    // signed.
    return grown > kSlackKiB ? 1 : 0;
}
