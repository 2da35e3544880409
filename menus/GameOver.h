#pragma once

#include <memory>

#include "engine/Layer.h"

// Shown when the last life is lost: one picture for five seconds, then the main menu, where the
// game's score enters the table.
class GameOver : public engine::Layer {
  public:
    static constexpr float kShowSeconds = 5.0f;
    static constexpr float kFadeToMenu = 2.0f;

    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<GameOver> create();

    // The end of the waiting time.
    void popupOver();

  private:
    bool init();
};
