#pragma once

#include <memory>

#include "engine/Action.h"
#include "engine/Layer.h"

namespace engine {
class MenuItem;
class Picture;
}  // namespace engine

// The intro: six story pictures with slow fades, zooms and pans over the intro music, ending on
// the idle rat, then the main menu. A skip button leaves early.
class HelloWorld : public engine::Layer {
  public:
    // Step lengths in seconds.
    static constexpr float kLongStep = 12.3f;
    static constexpr float kShortStep = 6.1f;
    static constexpr float kFadeToMenu = 1.0f;
    static constexpr const char* kMusic = "AudioForSlide.mp3";

    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<HelloWorld> create();

    // The intro's steps; each is started by the end of the previous one's actions.
    void repeatForever1(engine::Node* node);
    void repeatForever2(engine::Node* node);
    void repeatForever3(engine::Node* node);
    void repeatForever4(engine::Node* node);
    void repeatForever5(engine::Node* node);
    void mainMenuD();
    // The skip button.
    void menuCloseCallback(engine::MenuItem* item);

  private:
    bool init();
    void showSlide(const char* file);
    // Runs `steps` on the slide, then the step `next`.
    void runSlide(engine::ActionPtr steps, void (HelloWorld::*next)(Node*));
    engine::Vec2 centre() const;
    void leaveForMenu();

    engine::Picture* slide = nullptr;
    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
    bool leaving = false;  // the menu is on its way; a second request is ignored
};
