/*
 * Loads arbitrary bytes as a physics world and, if that works, simulates half a second of it; a
 * refusal must bring an error message and a success must not.
 */
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"
#include "physics/b2dJson.h"

namespace fuzz {

bool sceneFile(const uint8_t* data, size_t size) {
    b2dJson json;
    std::string error;
    std::unique_ptr<b2World> world =
        json.readFromString(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!world) return !error.empty();
    for (int step = 0; step < 30; ++step) world->Step(1.0f / 60.0f, 8, 3);
    // The room turns render orders into node depths.
    std::vector<b2dJsonImage*> images;
    json.getAllImages(images);
    std::vector<int> depths;
    // Nothing reads the depths afterwards; the conversion itself is being exercised.
    for (const b2dJsonImage* image : images) depths.push_back(static_cast<int>(image->renderOrder));
    return error.empty();
}

}  // namespace fuzz
