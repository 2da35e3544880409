/*
 * Writes arbitrary bytes as a settings file, then loads and flushes it through two stores in turn,
 * expecting the same text both times. A file with the damaged suffix appearing beside it is the
 * sign that a load was refused.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Files.h"
#include "engine/SettingsStore.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {
namespace {

std::filesystem::path scratchFolder() {
    // Created once per process; the process id keeps fuzzers running side by side out of each
    // other's files.
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("nibblewick-fuzz-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::string flushedText(engine::SettingsStore& store) {
    std::string text;
    // Empty text stands for a failed flush or read, which settingsFile rejects.
    if (!store.flush() || !engine::Files::readWholeFile(store.filePath(), text)) return {};
    return text;
}

}  // namespace

bool settingsFile(const uint8_t* data, size_t size) {
    const std::filesystem::path path = scratchFolder() / "settings.json";
    std::filesystem::path damaged = path;
    damaged += ".damaged";
    std::error_code ignored;
    // One left by an earlier input would make this input look refused.
    std::filesystem::remove(damaged, ignored);
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the first store reads them.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::SettingsStore first(path.string());
    bool refused = std::filesystem::exists(damaged);
    std::string written = flushedText(first);
    engine::SettingsStore second(path.string());
    bool refusedAgain = std::filesystem::exists(damaged) != refused;
    // A refused file leaves defaults, which must write and load like anything else.
    return !written.empty() && !refusedAgain && flushedText(second) == written;
}

}  // namespace fuzz
