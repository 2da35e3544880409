/*
 * Compares the size read from a picture's header with the size SDL_image finds by decoding it,
 * then checks that damaged or foreign files are refused.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/PictureHeader.h"
#include "support/TempPath.h"

namespace {

// Every picture the game ships measures from its header as it decodes.
TEST(PictureHeader, EveryBuiltPictureMeasuresAsItDecodes) {
    int measured = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::string(NIBBLEWICK_RES_DIR) + "/small")) {
        const std::string path = entry.path().string();
        const std::string extension = entry.path().extension().string();
        if (extension != ".png" && extension != ".jpg") continue;
        engine::PictureSize size;
        ASSERT_TRUE(engine::readPictureSize(path, size)) << path;
        SDL_Surface* decoded = IMG_Load(path.c_str());
        ASSERT_NE(decoded, nullptr) << path;
        EXPECT_EQ(size.width, decoded->w) << path;
        EXPECT_EQ(size.height, decoded->h) << path;
        SDL_FreeSurface(decoded);
        ++measured;
    }
    // A wrong or empty folder would pass the loop without checking anything; this count catches
    // that.
    EXPECT_GT(measured, 100);
}

// Files cut short or of another kind have no size, so they are decoded to be measured.
TEST(PictureHeader, CutOrForeignFilesHaveNoSize) {
    std::ifstream png(std::string(NIBBLEWICK_RES_DIR) + "/small/jump.png", std::ios::binary);
    std::string whole((std::istreambuf_iterator<char>(png)), {});
    // Strings with zero bytes are given their length, as they would otherwise end at the first
    // zero. Twenty bytes of a PNG reach just past the width, so the height is missing.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"png cut in its header", whole.substr(0, 20)},
                 {"jpeg without a frame", std::string("\xFF\xD8\xFF\xE0\x00\x04\x00\x00", 8)},
                 {"jpeg cut in a segment", std::string("\xFF\xD8\xFF\xE0\x00\x10\x00", 7)},
                 {"text", "not a picture"},
                 {"empty", ""}};
    for (const auto& file : cases) {
        const std::string path = tempPath("foreign.bin");
        // The stream is a temporary and closes at the end of the statement, so the bytes are
        // written before the file is read. Each case overwrites the one before.
        std::ofstream(path, std::ios::binary) << file.bytes;
        engine::PictureSize size;
        EXPECT_FALSE(engine::readPictureSize(path, size)) << file.name;
    }
}

}  // namespace
