/*
 * Builds scratch file paths that carry the process id and remembers each name, so that the
 * destructor of a static object can sweep the temporary folder at exit.
 */
#include "support/TempPath.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

namespace {

struct ScratchFiles {
    std::set<std::string> names;
    ~ScratchFiles() {
        namespace fs = std::filesystem;
        std::error_code failed;
        // Passing the error code turns a folder that cannot be opened into an empty loop instead
        // of an exception.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder(), failed)) {
            const std::string file = entry.path().filename().string();
            for (const std::string& name : names)
                if (file.rfind(name, 0) == 0) fs::remove(entry.path(), failed);
        }
    }
    static std::string folder() { return ::testing::TempDir(); }
};

ScratchFiles& scratchFiles() {
    static ScratchFiles files;
    return files;
}

}  // namespace

std::string tempPath(const std::string& name) {
    const std::string file = "nibblewick-" + std::to_string(::getpid()) + "-" + name;
    scratchFiles().names.insert(file);
    return ScratchFiles::folder() + file;
}
