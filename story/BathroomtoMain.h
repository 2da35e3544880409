#pragma once

#include <memory>
#include <string>

#include "engine/Layer.h"

namespace engine {
class Armature;
enum class MovementEvent;
}  // namespace engine

// The room-entry cutscene between the hub and a level: the rat comes out of the pipes into the
// house, once, and the bathroom of the level chosen in the hub follows (the garden for 9).
class BathroomtoMain : public engine::Layer {
  public:
    static constexpr const char* kArmature = "FromOutToBathroom";
    static constexpr float kWaitSeconds = 1.0f;
    static constexpr float kFadeSeconds = 2.0f;

    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<BathroomtoMain> create();

    // The scene that follows for a level chosen in the hub; null when there is none.
    static const char* nextScene(int whichLevelToLoad);

    // Starts the animation (from the layer's own action sequence).
    void runActD(engine::Node* node);
    void animationEvent(engine::Armature* armature, engine::MovementEvent type,
                        const std::string& movement);

    engine::Armature* armature = nullptr;

  private:
    bool init();
};
