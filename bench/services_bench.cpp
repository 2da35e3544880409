/*
 * Measures what the settings store costs on a real disk, using a throwaway folder under the
 * system's temporary directory. One store is filled once, then timed over 200 rounds of change and
 * flush and over 2000 loads of the file those flushes left. The loads therefore depend on the
 * flushes having run first.
 */
#include "bench/services_bench.h"
#include "bench/Figures.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/SettingsStore.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The four keys the game keeps, with a full score table.
void fillLikeTheGame(engine::SettingsStore& store) {
    store.setBool("PlaySound", true);
    store.setString("CurrentUser", "Daduvo");
    store.setInt("CurrentScore", 0);
    std::string table = "{\"array\":[";
    // Every row but the first starts with a comma, and the scores fall by 150 from 900 to 300.
    for (int row = 0; row < 5; ++row)
        table += (row ? "," : "") + std::string("{\"UserScore\":") +
                 std::to_string(900 - row * 150) + ",\"UserName\":\"Player" + std::to_string(row) +
                 "\"}";
    store.setString("allScores", table + "]}");
}

}  // namespace

void runServicesBenchmarks() {
    // The process id in the name keeps two runs at the same time out of each other's files.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nibblewick-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::string path = (folder / "settings.json").string();

    engine::SettingsStore store(path);
    fillLikeTheGame(store);
    const int flushes = 200;
    auto start = Clock::now();
    for (int i = 0; i < flushes; ++i) {
        store.setInt("CurrentScore", i * 10);
        store.flush();
    }
    // The total is divided by the rounds and scaled to microseconds: 0.5 s over 200 flushes reads
    // 2500.0 us. The setInt call is part of that time.
    figures::add("settings store", "settings flush (4 keys, synced to disk)",
                 figures::text("%.1f us", secondsSince(start) / flushes * 1e6));

    const int loads = 2000;
    start = Clock::now();
    for (int i = 0; i < loads; ++i) store.setFilePath(path);
    figures::add("settings store", "settings load",
                 figures::text("%.1f us", secondsSince(start) / loads * 1e6));

    // With an error code passed in, a failed clean-up does not throw, so the figures already
    // recorded stand.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
