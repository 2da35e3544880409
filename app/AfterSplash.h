#pragma once

#include <memory>

#include "engine/Layer.h"

namespace engine {
class Label;
}

// The loading screen: registers the shared animation files, shows the splash picture for three
// seconds and hands over to the intro at once.
class AfterSplash : public engine::Layer {
  public:
    // The animation files every later scene can rely on, in the order they are registered.
    static constexpr const char* kAnimationFiles[] = {"Movement/RatJump.ExportJson",
                                                      "Movement/MovementLeftRight.ExportJson",
                                                      "Movement/RatGridMoment.ExportJson",
                                                      "Movement/MoveDownwardsGrid.ExportJson",
                                                      "Movement/RatClimb.ExportJson",
                                                      "Movement/RatIdle.ExportJson",
                                                      "Movement/MouseMoveHouseDown.ExportJson",
                                                      "Movement/HouseUpMoveRat.ExportJson",
                                                      "Movement/RatsConvoIDLE.ExportJson",
                                                      "Movement/TomatoFall.ExportJson",
                                                      "Movement/MilkCarton.ExportJson",
                                                      "Movement/FromOutToBathroom.ExportJson",
                                                      "Movement/MilkCartonNew.ExportJson"};
    static constexpr float kSplashSeconds = 3.0f;

    // Registers the shared animation files (once; a missing file is skipped with a log line).
    // Runs that start past the loading screen call it too.
    static void registerSharedAnimations();

    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<AfterSplash> create();

    // Steps run from action sequences, given the node the action runs on.
    void loadAllFiles(engine::Node* node);
    void repeatForever(engine::Node* node);

  private:
    bool init();

    engine::Label* loadingLabel_ = nullptr;
};
