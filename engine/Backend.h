#pragma once

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Types.h"

namespace engine {

class Renderer;

// What the platform told the game during one frame. Points are design points.
struct InputEvent {
    enum class Kind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        KeyPressed,
        KeyReleased,
        Text,
        Background,
        Foreground,
        Quit
    };
    Kind kind = Kind::Quit;
    Vec2 point;
    int key = 0;
    std::string text;
};

// A gamepad button pressed or let go, as the key it stands for (pad::keyFor).
InputEvent padEvent(pad::Button button, bool pressed);

// The platform under the engine: a window and real time, or a headless virtual clock.
class Backend {
  public:
    virtual ~Backend() = default;
    // Size of the screen in pixels.
    virtual Size frameSize() const = 0;
    // Appends this frame's events.
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;
    // Whether the frame about to run must be drawn.
    virtual bool drawsFrame() const = 0;
    // The renderer to draw with (created on first use); null when drawing is impossible.
    virtual Renderer* renderer() = 0;
    // Shows the frame just drawn.
    virtual void present() = 0;
    // Waits until the next game frame is due (real time), or returns at once (virtual time).
    virtual void waitForNextFrame() = 0;
    // Seconds since start on this backend's clock.
    virtual double now() const = 0;
    virtual void vibrate(int milliseconds) = 0;
    virtual bool openURL(const std::string& url) = 0;
    virtual void setTextInputActive(bool active) { (void)active; }
    // Switches between a window and the whole screen at the desktop's resolution.
    virtual void setFullscreen(bool on) { (void)on; }
};

}  // namespace engine
