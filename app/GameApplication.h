#pragma once

#include "app/LaunchOptions.h"
#include "engine/Engine.h"

// The game's application object: the launch order, and the background / foreground rules.
class GameApplication : public engine::Application {
  public:
    explicit GameApplication(LaunchOptions options = {});

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override;

    // The scene a run starts in: the loading screen, or the one the options name if it exists.
    static std::unique_ptr<engine::Scene> firstScene(const std::string& requested);
    // Chooses the picture set for the engine's screen and installs its search paths.
    static void applyResourceSet();

  private:
    LaunchOptions options_;
};
