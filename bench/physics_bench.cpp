#include "bench/physics_bench.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "physics/b2dJson.h"

namespace {

using Clock = std::chrono::steady_clock;

// Fastest of many runs of one call, in microseconds: on a shared machine the minimum is the
// figure least disturbed by other work.
template <class Work>
double fastestMicroseconds(Work&& work) {
    double best = 1e30;
    auto end = Clock::now() + std::chrono::milliseconds(300);
    for (int runs = 0; runs < 30 || (Clock::now() < end && runs < 20000); ++runs) {
        auto start = Clock::now();
        work();
        best =
            std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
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
    std::sort(scenes.begin(), scenes.end());

    std::printf("scene files, load (parse + world build) against the raw JSON parse:\n");
    std::printf("  %-32s %8s %10s %10s %7s\n", "file", "KiB", "parse us", "load us", "ratio");
    for (const fs::path& path : scenes) {
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        double parse = fastestMicroseconds([&] {
            rapidjson::Document document;
            document.Parse(text.c_str(), text.size());
        });
        bool loaded = true;
        double load = fastestMicroseconds([&] {
            b2dJson json;
            std::string error;
            std::unique_ptr<b2World> world(json.readFromString(text, error));
            loaded = loaded && world;
        });
        std::printf("  %-32s %8.1f %10.1f %10.1f %6.2fx%s\n",
                    fs::relative(path, music).string().c_str(), text.size() / 1024.0, parse, load,
                    load / parse, loaded ? "" : "  (refused!)");
    }
}
