#pragma once

#include <string>

#include "engine/Armature.h"

namespace engine {
class Node;
}

// The armatures drawn on the rat's body; the top-down rooms also have the up and down walks.
struct RatArmatures {
    engine::Armature* armRight = nullptr;
    engine::Armature* armLeft = nullptr;
    engine::Armature* armJump = nullptr;
    engine::Armature* armUp = nullptr;
    engine::Armature* armDown = nullptr;

    // Adds an armature of `name` to `room`; null (logged by the store) when it is unknown.
    static engine::Armature* add(engine::Node& room, const std::string& name, int localDepth,
                                 float scale, bool visible);
    // Places every armature at `at` (the side view draws them all on the body).
    void placeAt(engine::Vec2 at) const;
};

// Null-safe visibility and play control, so a room with a missing animation file still runs.
namespace arm {
inline bool visible(const engine::Armature* a) {
    return a && a->isVisible();
}
inline void show(engine::Armature* a) {
    if (a) a->setVisible(true);
}
inline void hide(engine::Armature* a) {
    if (a) a->setVisible(false);
}
inline void pause(engine::Armature* a) {
    if (a) a->pause();
}
inline void resume(engine::Armature* a) {
    if (a) a->resume();
}
inline bool playing(const engine::Armature* a) {
    return a && a->isPlaying();
}
inline void playOnce(engine::Armature* a) {
    if (a) a->play(0, engine::LoopMode::Off);
}
inline void playLooping(engine::Armature* a) {
    if (a) a->play(0, engine::LoopMode::On);
}
inline void setScaleX(engine::Armature* a, float s) {
    if (a) a->setScaleX(s);
}
// Turns the armature around: negates its horizontal scale.
inline void turnAround(engine::Armature* a) {
    if (a) a->setScaleX(-a->scaleX());
}
}  // namespace arm
