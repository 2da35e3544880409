#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/Renderer.h"

namespace engine {

// No window and no real time: frames run as fast as the CPU allows on a virtual clock of one
// frame interval per frame. Input comes only from scripts and tests. Drawing happens only when a
// picture is asked for, into an offscreen surface with SDL's software renderer.
class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(Size frame = {800, 480});
    ~HeadlessBackend() override;

    Size frameSize() const override { return frame_; }
    void pollEvents(std::vector<InputEvent>&) override {}
    bool drawsFrame() const override { return false; }
    Renderer* renderer() override;
    void present() override {}
    void waitForNextFrame() override { ++frames_; }
    double now() const override;
    void vibrate(int milliseconds) override;
    bool openURL(const std::string& url) override;

    // The screen changes size, as a window does when it is resized (the picture drawn next has
    // the new size too).
    void setFrameSize(Size frame);
    void setFullscreen(bool on) override { fullscreen_ = on; }
    bool isFullscreen() const { return fullscreen_; }

    // What the game asked of the device, for tests.
    const std::vector<int>& vibrations() const { return vibrations_; }
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

  private:
    void dropRenderer();

    Size frame_;
    bool fullscreen_ = false;
    uint64_t frames_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::vector<int> vibrations_;
    std::vector<std::string> openedURLs_;
};

}  // namespace engine
