/*
 * Feeds arbitrary bytes to the armature parser and, when they parse, samples poses from each
 * movement. A refusal passes only with an error message and no armatures left in the list.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/ArmatureData.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {

bool animationFile(const uint8_t* data, size_t size) {
    std::vector<std::shared_ptr<const engine::ArmatureData>> armatures;
    std::string error;
    if (!engine::parseArmatureFile(std::string(reinterpret_cast<const char*>(data), size),
                                   armatures, error))
        return !error.empty() && armatures.empty();
    for (const auto& armature : armatures) {
        for (const engine::MovementData& movement : armature->movements) {
            float last = static_cast<float>(movement.duration);
            for (int bone = 0; bone < static_cast<int>(armature->bones.size()); ++bone) {
                // Start, middle and end: a duration of 5 gives frames 0, 2.5 and 5, so a
                // fractional frame is tried too.
                for (float frame : {0.0f, 0.5f * last, last}) {
                    engine::samplePose(*armature, movement, bone, frame, movement.loop);
                }
            }
        }
    }
    return true;
}

}  // namespace fuzz
