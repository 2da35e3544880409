// Every input the fuzz programs start from or have found, replayed through the same targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "fuzz/FuzzTargets.h"

namespace {

using Target = bool (*)(const uint8_t*, size_t);

struct KeptInput {
    std::string folder;  // under tests/data/fuzz, named after the target
    Target target;
    std::filesystem::path file;
};

// Lists the files of every target's folder, one test case per file, so a new input is picked up
// just by being put there.
std::vector<KeptInput> keptInputs() {
    const std::pair<const char*, Target> targets[] = {
        {"sceneFile", fuzz::sceneFile},
        {"animationFile", fuzz::animationFile},
        {"settingsFile", fuzz::settingsFile},
        {"scoreTable", fuzz::scoreTable},
        {"script", fuzz::script},
    };
    std::vector<KeptInput> inputs;
    for (const auto& [folder, target] : targets) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(NIBBLEWICK_TEST_DATA) / "fuzz" / folder))
            files.push_back(entry.path());
        // A directory is read in no particular order; sorting keeps the order of the tests the
        // same everywhere.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) inputs.push_back({folder, target, file});
    }
    return inputs;
}

class KeptInputs : public testing::TestWithParam<KeptInput> {};

TEST_P(KeptInputs, KeepTheReadersPromises) {
    std::string bytes;
    // Stops here if the file cannot be read, rather than testing the target on the wrong bytes.
    ASSERT_TRUE(engine::Files::readWholeFile(GetParam().file.string(), bytes));
    EXPECT_TRUE(GetParam().target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::string testName(const testing::TestParamInfo<KeptInput>& info) {
    std::string name = info.param.folder + "_" + info.param.file.filename().string();
    // gtest allows only letters, digits and underscores, so "a-1.txt" under "script" becomes
    // "script_a_1_txt". Names within a folder must still differ after this.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The folders are read while gtest registers its tests, so a missing one throws before any test
// runs.
INSTANTIATE_TEST_SUITE_P(Fuzz, KeptInputs, testing::ValuesIn(keptInputs()), testName);

}  // namespace
