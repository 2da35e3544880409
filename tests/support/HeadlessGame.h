#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layer.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/RecordedAudio.h"

// The real game, headless and in-process: tests build scenes, touch and press keys, let frames
// pass and look at what a player would see happen. Every instance starts from a fresh engine,
// fresh global state and an empty settings file of its own.
class HeadlessGame {
  public:
    explicit HeadlessGame(engine::Size window = {800, 480});
    ~HeadlessGame();

    // Runs the launch of the application (picture set, search paths, first scene: the loading
    // screen, or `firstScene` as --scene gives it); the application then hears of background and
    // foreground.
    void launch(const std::string& firstScene = "");
    // Starts the scene registered under `name` as if the loading screen had run (picture set,
    // shared animations); an empty name only prepares.
    void start(const std::string& sceneName);

    void runFrames(int frames);
    void runSeconds(double seconds);
    // Runs frames until `sceneName` is running (and no fade is in progress), at most `seconds`.
    bool runUntilScene(const std::string& sceneName, double seconds);

    void touchDown(float x, float y);
    void touchMove(float x, float y);
    void touchUp(float x, float y);
    // Down and up at one point, with a frame between.
    void tap(float x, float y);
    void keyDown(int key);
    void keyUp(int key);
    void padDown(engine::pad::Button button);
    void padUp(engine::pad::Button button);
    void type(const std::string& text);
    // The window takes a new size in pixels; the game hears of it on the next frame.
    void resize(engine::Size window);

    std::string runningSceneName() const;
    engine::Scene* runningScene() const { return engine::Engine::instance().runningScene(); }
    // The running scene's top layer (its host) as T, or null when another kind of scene runs.
    template <class T>
    T* running() const {
        engine::Scene* scene = runningScene();
        return scene && !scene->children().empty() ? dynamic_cast<T*>(scene->children().front())
                                                   : nullptr;
    }
    engine::HeadlessBackend& backend() const { return *backend_; }
    // Every music and effect call so far.
    engine::RecordedAudio& audio() const { return *audio_; }
    // How many times the effect `name` was started.
    int effectsPlayed(const std::string& name) const;
    const std::string& settingsPath() const { return settingsPath_; }
    bool screenshot(const std::string& path) const;

  private:
    void queue(engine::InputEvent::Kind kind, engine::Vec2 point = {}, int key = 0);
    std::unique_ptr<engine::Application> application_;
    engine::HeadlessBackend* backend_ = nullptr;
    engine::RecordedAudio* audio_ = nullptr;
    std::string settingsPath_;
};
