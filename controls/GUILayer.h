#pragma once

#include <memory>

#include "engine/Layer.h"

namespace engine {
class Label;
class MenuItem;
class Picture;
}  // namespace engine

// The heads-up display over every room: lives, score, the level countdown and the pause panel.
// It also owns the countdown rules (a life for running out of time, the rat's house, game over);
// everything it must carry to the next room lives in StaticInfo.
class GUILayer : public engine::ColorLayer {
  public:
    static constexpr const char* kTimerKey = "UpdateTimer";
    static constexpr const char* kNotBathroomTimerKey = "UpdateTimerNotBathroom";

    static std::unique_ptr<GUILayer> create();

    // A fresh level countdown of `seconds`, unless one is under way or the level is settled.
    void SetTimer(int seconds);
    // Carries on the countdown already running, from another room of the level.
    void SetNotBathroomTimer();
    // Restarts the countdown at `seconds` (hosts pass the seconds left).
    void SetTimerGarden(int seconds);

    // The per-second ticks.
    void UpdateTimer(float dt);
    void UpdateTimerNotBathroom(float dt);

    // The pause button, and the pause panel's two buttons.
    void mapButton(engine::MenuItem* item);
    void resumeButton(engine::MenuItem* item);
    void backtomenuButton(engine::MenuItem* item);

    // Score display and the game-over check.
    void update(float dt) override;

    engine::Picture* dimOverlay = nullptr;
    engine::Label* timerLabel = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Picture* scoreBackground = nullptr;
    engine::MenuItem* resumeItem = nullptr;
    engine::MenuItem* menuItem = nullptr;
    bool countdownStarted = false;
    bool gameOverShown = false;

    GUILayer();

  private:
    bool init();
    void addLives();
    void addTimer();
    void addScore();
    void addPauseButton();
    void addPausePanel();
    void showPausePanel(bool shown);
    void showSeconds(int seconds);
    // One tick of either countdown, scheduled under `key`.
    void tick(const char* key);
    void runOutOfTime(const char* key);
    void stopCountdown(const char* key);
};
