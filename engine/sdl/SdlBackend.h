#pragma once

#include <map>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/Backend.h"
#include "engine/Renderer.h"

namespace engine {

// A resizable desktop window with real time paced to the frame interval. The mouse is the single
// touch; gamepads (hot-plugged) send their buttons, the left stick as the d-pad. F11 switches
// between the window and the whole screen.
class SdlBackend : public Backend {
  public:
    // Null (with a log line) when no window can be opened.
    static std::unique_ptr<SdlBackend> open(const std::string& title, int width, int height,
                                            bool fullscreen = false);
    // The window's icon, from a picture file; a file that cannot be read leaves the default.
    void setIcon(const std::string& path);
    void setFullscreen(bool on) override;
    ~SdlBackend() override;

    Size frameSize() const override;
    void pollEvents(std::vector<InputEvent>& out) override;
    bool drawsFrame() const override { return true; }
    Renderer* renderer() override { return renderer_.get(); }
    void present() override;
    void waitForNextFrame() override;
    double now() const override;
    void vibrate(int milliseconds) override;
    bool openURL(const std::string& url) override;
    void setTextInputActive(bool active) override;

    SdlBackend(SDL_Window* window, SDL_Renderer* renderer);

  private:
    Vec2 mouseToPoints(int x, int y) const;
    void handleWindowEvent(const SDL_WindowEvent& event, std::vector<InputEvent>& out);
    void handleStick(int axis, int value, std::vector<InputEvent>& out);
    bool isFullscreen() const;

    SDL_Window* window_;
    SDL_Renderer* sdlRenderer_;
    std::unique_ptr<Renderer> renderer_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    bool mouseDown_ = false;
    bool inBackground_ = false;
    int stickX_ = 0, stickY_ = 0;  // -1, 0, 1 per axis
    uint64_t start_;
    double nextFrame_ = 0;
};

}  // namespace engine
