#pragma once

#include <memory>

#include "engine/Layer.h"

class FemaleRatGrid;

// Holds the female rat's ride: brings the pair's animation file for as long as the ride lasts.
class FemaleGrid : public engine::Layer {
  public:
    static constexpr const char* kAnimationFile = "Movement/FemaleRatGridMovement.ExportJson";

    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<FemaleGrid> create();
    ~FemaleGrid() override;

    FemaleRatGrid* femaleRatGrid = nullptr;

  private:
    bool init();
};
