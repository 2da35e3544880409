#pragma once

#include <memory>

#include "engine/Layer.h"

class Joystick;
namespace engine {
class Armature;
}

// The rat's own house, between the story's stages: after the opening ride and after a countdown
// that ran out with a life left. It clears the female rat's story, wakes the house up after 2 s,
// and lets the player walk the rat off the left or right edge into the hub.
class DaduvoHome : public engine::Layer {
  public:
    static constexpr const char* kAnimationFile = "Movement/RatHome.ExportJson";
    static constexpr float kStep = 2.0f;  // points a frame while an arrow is held

    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<DaduvoHome> create();
    ~DaduvoHome() override;

    // Starts the house animation (the layer's own action sequence calls it after 2 s).
    void runActD();
    void update(float dt) override;

    engine::Armature* houseAnimation = nullptr;
    engine::Armature* ratIdle = nullptr;
    engine::Armature* armRight = nullptr;
    engine::Armature* armLeft = nullptr;
    Joystick* joystick = nullptr;

  private:
    bool init();
    void addPictures();
    void addRat();
    void walk(engine::Armature* walker, engine::Armature* other, float dx);
    void stand();
    void leaveWhenOffScreen();

    bool leaving_ = false;
};
