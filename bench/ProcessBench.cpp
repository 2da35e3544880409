/*
 * Measures whole programs from outside: the game's start-up, the peak memory of a tour through the
 * scenes and a full replayed game. Each measurement spawns a child, waits for it, reads what it
 * wrote where that matters, removes the temporary files and adds a row. The memory tour runs this
 * same bench again as the child, and the last function here is that child's side. A child that
 * fails gives a "failed" row instead of a figure.
 */
#include "bench/ProcessBench.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "bench/Figures.h"
#include "bench/Memory.h"
#include "bench/Tour.h"
#include "engine/Log.h"

extern char** environ;

namespace {

constexpr double kStartUpAimMs = 50;
constexpr double kPeakMemoryAimMB = 60;
constexpr double kWholeGameAimSeconds = 10;
// The story's step once "YOU WON THE GAME" shows.
constexpr int kWonStep = 9;

// `ok` turns true only for a child that was spawned, waited for and ended by itself with exit code
// 0.
struct Finished {
    bool ok = false;
    double milliseconds = 0;
};

// Runs `program` with `args` to its end, its output into `output` (or dropped).
Finished runProcess(const std::string& program, const std::vector<std::string>& args,
                    const std::string& output = "/dev/null") {
    // The spawn call wants non-const pointers, hence the casts. They point into `program` and
    // `args`, which outlive the call, and the list must end with a null.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Sends the child's stdout to the file, emptied first so that no earlier output is read back,
    // and open to the owner alone. The child's stderr is dropped by the next line.
    posix_spawn_file_actions_addopen(&quiet, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    Finished finished;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), &quiet, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // A child killed by a signal has no exit code, so WIFEXITED is asked first.
        if (waitpid(child, &status, 0) == child)
            finished.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // The span runs from before the spawn until the child has been waited for, so it includes
    // process creation and exit.
    finished.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&quiet);
    return finished;
}

void measureStartUp() {
    // The process id in the name keeps two benches running at once from sharing a settings file;
    // the fifteen runs of this one do share it.
    const std::filesystem::path settings =
        std::filesystem::temp_directory_path() /
        ("nibblewick-bench-start-" + std::to_string(getpid()) + ".json");
    std::vector<double> runs;
    for (int run = 0; run < 15; ++run) {
        Finished finished = runProcess(
            NIBBLEWICK_GAME, {"--headless", "--frames", "1", "--settings", settings.string()});
        if (!finished.ok) {
            figures::add("whole processes", "start-up to the first frame", "failed");
            return;
        }
        runs.push_back(finished.milliseconds);
    }
    // With an error code passed in, remove does not throw, so a failed removal does not end the
    // bench.
    std::error_code ignored;
    std::filesystem::remove(settings, ignored);
    std::sort(runs.begin(), runs.end());
    // Of 15 sorted runs this takes index 7, with seven runs on either side, so a few slow outliers
    // do not move the figure.
    const double median = runs[runs.size() / 2];
    figures::add("whole processes",
                 "start-up to the first frame (nibblewick --headless --frames 1, to its exit)",
                 figures::text("%.1f ms (fastest %.1f)", median, runs.front()),
                 figures::text("< %.0f ms", kStartUpAimMs),
                 figures::verdict(median < kStartUpAimMs));
}

void measurePeakMemory(const char* set, const char* screen, bool drawn) {
    std::vector<std::string> args = {"--tour", screen};
    if (drawn) args.push_back("--drawn");
    // The child reports its own peak: the kernel's count for a child includes the memory of the
    // parent it was spawned from.
    const std::filesystem::path report =
        std::filesystem::temp_directory_path() /
        ("nibblewick-bench-tour-" + std::to_string(getpid()) + ".txt");
    // This path names the running program itself, so the child is the bench in its tour mode, with
    // its stdout going into the report.
    Finished finished = runProcess("/proc/self/exe", args, report.string());
    long peakKiB = 0;
    if (FILE* in = std::fopen(report.c_str(), "r")) {
        // The format must match the line runMemoryTour prints. A report without it counts as a
        // failure, even if the child exited with 0.
        finished.ok = finished.ok && std::fscanf(in, "peak %ld", &peakKiB) == 1;
        std::fclose(in);
    }
    std::error_code ignored;
    std::filesystem::remove(report, ignored);
    const double megabytes = peakKiB / 1024.0;
    const std::string subject =
        figures::text("peak memory, every scene in turn, %s picture set (%s), %s", set, screen,
                      drawn ? "drawn by the software renderer" : "not drawn");
    if (!finished.ok) {
        figures::add("whole processes", subject, "failed");
        return;
    }
    // The aim applies to the "high" set alone; the "small" set's row shows its figure with no aim
    // and no verdict.
    const bool aimed = std::string(set) == "high";
    figures::add("whole processes", subject, figures::text("%.1f MB", megabytes),
                 aimed ? figures::text("< %.0f MB", kPeakMemoryAimMB) : "",
                 aimed ? figures::verdict(megabytes < kPeakMemoryAimMB) : figures::Verdict::None);
}

// The state is looked for in the last line that is not empty, so output before it does no harm. A
// missing file gives an empty string.
std::string lastLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return last;
}

// The winning recording replayed by the game program, from the loading screen to the win; a
// replay that stops short of it gives no figure.
void measureWholeGame() {
    const std::string subject =
        "the whole scripted game, headless (nibblewick --headless --replay win-the-game.script, "
        "to its exit)";
    // One base name serves two files: ".json" for the settings and ".state" for the child's
    // output.
    const std::string base = (std::filesystem::temp_directory_path() /
                              ("nibblewick-bench-game-" + std::to_string(getpid())))
                                 .string();
    const Finished finished = runProcess(NIBBLEWICK_GAME,
                                         {"--headless", "--settings", base + ".json", "--replay",
                                          NIBBLEWICK_WIN_RECORDING, "--dump-state"},
                                         base + ".state");
    rapidjson::Document state;
    state.Parse(lastLine(base + ".state").c_str());
    std::error_code ignored;
    std::filesystem::remove(base + ".json", ignored);
    std::filesystem::remove(base + ".state", ignored);
    // Each level is checked before it is read, because rapidjson asserts when a missing member or
    // a wrong type is accessed. Text that does not parse to an object counts as not won.
    const bool won = state.IsObject() && state.HasMember("StaticInfo") &&
                     state["StaticInfo"].IsObject() &&
                     state["StaticInfo"].HasMember("whichShowing") &&
                     state["StaticInfo"]["whichShowing"].IsInt() &&
                     state["StaticInfo"]["whichShowing"].GetInt() == kWonStep;
    // A clean exit is not enough: a replay that ended early would otherwise show a flattering
    // time.
    if (!finished.ok || !won) {
        figures::add("whole processes", subject, "failed: the replay did not end on the win");
        return;
    }
    const double seconds = finished.milliseconds / 1000;
    figures::add("whole processes", subject, figures::text("%.2f s", seconds),
                 figures::text("< %.0f s", kWholeGameAimSeconds),
                 figures::verdict(seconds < kWholeGameAimSeconds));
}

}  // namespace

// The calls also fix the order of the rows in the table.
void runProcessBenchmarks() {
    measureStartUp();
    measurePeakMemory("small", "800x480", true);
    measurePeakMemory("high", "1920x1080", false);
    measurePeakMemory("high", "1920x1080", true);
    measureWholeGame();
}

int runMemoryTour(engine::Size screen, bool drawn) {
    engine::setLogThreshold(engine::LogLevel::Error);
    Tour tour(screen, 3);
    for (const std::string& scene : tour.scenes()) {
        tour.enter(scene);
        tour.frames(120);
        // The two drawn frames come on top of the 120 others, so the drawn and undrawn tours run
        // the same logic before them.
        if (drawn) tour.frames(2, true);
    }
    // The kernel's peak never falls during the tour, so one reading after the last scene covers
    // them all. measurePeakMemory reads this line back.
    std::printf("peak %ld\n", memoryNow().peakKiB);
    return 0;
}
