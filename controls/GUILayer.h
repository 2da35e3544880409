#pragma once

#include <memory>
#include <vector>

#include "controls/Countdown.h"
#include "controls/PausePanel.h"
#include "engine/Layer.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class Picture;
}  // namespace engine

// The heads-up display over every room: lives, score, the level countdown and the pause panel,
// and the game over once the lives are used up. The countdown's rules live in Countdown; the HUD
// ticks it on its own clock and draws it. Everything is placed by the visible area, again each
// time the window changes size.
class GUILayer : public engine::ColorLayer {
  public:
    static constexpr const char* kTimerKey = Countdown::kMainTick;
    static constexpr const char* kNotBathroomTimerKey = Countdown::kCarriedTick;

    static std::unique_ptr<GUILayer> create();

    // The countdown's three starts and two ticks (see Countdown).
    void SetTimer(int seconds) { countdown_.startFresh(seconds); }
    void SetNotBathroomTimer() { countdown_.carryOn(); }
    void SetTimerGarden(int seconds) { countdown_.restartAt(seconds); }
    void UpdateTimer(float) { countdown_.tick(Countdown::Rule::Main); }
    void UpdateTimerNotBathroom(float) { countdown_.tick(Countdown::Rule::Carried); }
    Countdown& countdown() { return countdown_; }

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
    engine::MenuItem* pauseItem = nullptr;
    bool gameOverShown = false;

    GUILayer();

  private:
    bool init();
    void addLives();
    void addTimer();
    void addScore();
    void layOut();
    void showSeconds(int seconds);

    Countdown countdown_;
    std::vector<engine::Picture*> lifeIcons_;
    engine::Picture* timerPanel_ = nullptr;
    PauseButton pauseButton_;
    PausePanel pausePanel_;
};
