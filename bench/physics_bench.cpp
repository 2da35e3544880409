/*
 * Compares loading each scene file into a physics world with merely parsing the same text. Files
 * are found under the music folder, read into memory once, and handed to both measurements, so
 * disk reading is in neither. The ratio of the two times is judged against a fixed aim; a file the
 * loader turns down gets a row without times.
 */
#include "bench/physics_bench.h"
#include "bench/Figures.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "physics/b2dJson.h"

namespace {

using Clock = std::chrono::steady_clock;

// Highest load time, as a multiple of the parse time, that still meets the aim: 140 us against 100
// us is 1.40x and passes.
constexpr double kLoadAimRatio = 1.5;

// Fastest of many runs of one call, in microseconds: on a shared machine the minimum is the
// figure least disturbed by other work. What the call returns is destroyed after the clock
// stops, so a parse or a load is timed without the tearing down that follows it.
template <class Work>
double fastestMicroseconds(Work&& work) {
    double best = 1e30;
    auto end = Clock::now() + std::chrono::milliseconds(300);
    // At least 30 runs are made even when they exceed the 300 ms; after that, time or the cap of
    // 20000 runs ends the loop. A 20 ms call thus takes 30 runs and about 600 ms.
    for (int runs = 0; runs < 30 || (Clock::now() < end && runs < 20000); ++runs) {
        auto start = Clock::now();
        auto result = work();
        const auto stop = Clock::now();
        best = std::min(best, std::chrono::duration<double, std::micro>(stop - start).count());
    }
    return best;
}

}  // namespace

void runPhysicsBenchmarks() {
    namespace fs = std::filesystem;
    const fs::path music = fs::path(NIBBLEWICK_RES_DIR) / "music";
    std::vector<fs::path> scenes;
    for (const auto& entry : fs::recursive_directory_iterator(music)) {
        if (entry.path().extension() == ".json") scenes.push_back(entry.path());
    }
    // Directory iteration has no specified order, so sorting keeps the rows in the same order
    // between runs.
    std::sort(scenes.begin(), scenes.end());

    const char* group = "scene files: our load (parse + world build) against a raw RapidJSON parse";
    for (const fs::path& path : scenes) {
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        double parse = fastestMicroseconds([&] {
            auto document = std::make_unique<rapidjson::Document>();
            document->Parse(text.c_str(), text.size());
            return document;
        });
        bool loaded = true;
        double load = fastestMicroseconds([&] {
            auto json = std::make_unique<b2dJson>();
            std::string error;
            std::unique_ptr<b2World> world(json->readFromString(text, error));
            // One failed run is enough to mark the file as refused, as the flag never turns true
            // again.
            loaded = loaded && world;
            // Handing both objects back moves their destruction past the clock; the pair destroys
            // its second member, the world, before the b2dJson.
            return std::make_pair(std::move(json), std::move(world));
        });
        const std::string file = fs::relative(path, music).string();
        if (!loaded) {
            figures::add(group, file, "refused by the loader");
            continue;
        }
        figures::add(group, figures::text("%s (%.1f KiB)", file.c_str(), text.size() / 1024.0),
                     figures::text("%.1f us against %.1f us: %.2fx", load, parse, load / parse),
                     figures::text("<= %.1fx", kLoadAimRatio),
                     figures::verdict(load / parse <= kLoadAimRatio));
    }
}
