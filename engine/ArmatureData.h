#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

// The parsed content of an animation file (the format is described in docs/animation-format.md).
// Read-only once loaded; armatures share it.

// How a keyframe's values move towards the next keyframe.
enum class Tween { Linear, Step, EaseIn, EaseOut, EaseInOut };

// A bone's values relative to its parent bone: offset in points, rotation in degrees clockwise,
// scale factors, opacity 0..255 and the display shown (an index into the bone's displays, -1 none).
struct BonePose {
    Vec2 position;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float opacity = 255;
    int display = 0;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root bone
    BonePose rest;
    int depth = 0;                      // draw order among the armature's bones
    Vec2 pivot{0.5f, 0.5f};             // the point of each display picture on the bone
    std::vector<std::string> displays;  // picture names, found through the search paths
};

// One keyframe of a bone: its pose is the rest pose changed by these values (offset and rotation
// added, scale and opacity multiplied; the display replaces the rest display).
struct Keyframe {
    int frame = 0;
    Vec2 offset;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float opacity = 255;
    int display = 0;
    Tween tween = Tween::Linear;
};

struct BoneTrack {
    int bone = 0;
    std::vector<Keyframe> keys;  // by frame, no two on the same frame
    // For each frame 0..duration: the last key at or before it, -1 before the first key.
    std::vector<int> keyAtFrame;
};

struct FrameEventData {
    int frame = 0;
    std::string bone;
    std::string name;
};

struct MovementData {
    std::string name;
    int duration = 1;  // frames in one pass
    bool loop = false;
    std::vector<BoneTrack> tracks;
    std::vector<int> trackOfBone;        // per bone: index into tracks, -1 when the bone rests
    std::vector<FrameEventData> events;  // by frame
};

struct ArmatureData {
    std::string name;
    float frameRate = 24;
    std::vector<BoneData> bones;  // parents before their children
    std::vector<MovementData> movements;
};

// Parses an animation file's text. On failure returns false and describes the first problem in
// `error` (with where it is, e.g. "armatures[0].bones[2]: unknown parent 'hip'").
bool parseArmatureFile(const std::string& text,
                       std::vector<std::shared_ptr<const ArmatureData>>& armatures,
                       std::string& error);

// The pose of bone `bone` in `movement` at `frame` (0..duration); `loop` lets the last key tween
// back towards the first one across the end of a pass.
BonePose samplePose(const ArmatureData& armature, const MovementData& movement, int bone,
                    float frame, bool loop);

}  // namespace engine
