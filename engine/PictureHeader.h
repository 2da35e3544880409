#pragma once

#include <string>

namespace engine {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size of a PNG or JPEG picture from the start of its file, without decoding it; false for
// other or damaged files (they are then decoded to be measured).
bool readPictureSize(const std::string& path, PictureSize& size);

}  // namespace engine
