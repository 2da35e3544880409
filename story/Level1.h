#pragma once

#include <memory>

#include "controls/Countdown.h"
#include "controls/PausePanel.h"
#include "controls/SceneHost.h"
#include "engine/Layer.h"

class Joystick;
class Level_1;
class MapHomeLayer;
namespace engine {
class Label;
class MenuItem;
class Picture;
}  // namespace engine

// The hub's host: the pipe world, the four-arrow joystick, the score, the pause veil and panel,
// the countdown of a story step and the house map. It hands the joystick's direction to the
// world every frame.
class Level1 : public engine::Layer {
  public:
    static constexpr const char* kMusic = "tip_toe_synth_strings_loop_.mp3";
    static constexpr int kMapKey = 'm';

    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<Level1> create();

    // Button handlers, each given the tapped item (null from the map key).
    void mapButton(engine::MenuItem* item);
    void resumeButton(engine::MenuItem* item);
    void pauseButton(engine::MenuItem* item);
    void backtomenuButton(engine::MenuItem* item);
    // The end of the map's fade-out.
    void mapFade();

    void update(float dt) override;

    engine::Label* timerLabel = nullptr;
    engine::Picture* scoreBackground = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Node* mapContainer = nullptr;
    MapHomeLayer* mapHome = nullptr;
    Joystick* joystick = nullptr;
    Level_1* hubWorld = nullptr;
    engine::MenuItem* resumeItem = nullptr;
    engine::MenuItem* menuItem = nullptr;
    engine::Picture* pauseOverlay = nullptr;
    // The map button a player sees; the one the house plans at (-200, -200) lies off screen.
    engine::MenuItem* shownMapItem = nullptr;
    engine::MenuItem* pauseItem = nullptr;
    Countdown countdown;

    Level1();

  private:
    bool init();
    void addScore();
    void addMapButtons();
    void addCountdown();
    void addPauseControls();
    void layOut();
    void closeMap();

    PauseRule pause_;
    PausePanel pausePanel_;
    engine::Picture* timerPanel_ = nullptr;
    PauseButton pauseButton_;
    bool mapClosing_ = false;
};
