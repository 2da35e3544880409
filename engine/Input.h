#pragma once

#include <functional>
#include <string>

#include "engine/Types.h"

namespace engine {

// Key codes the game reacts to; other keys keep their own platform code.
namespace keys {
constexpr int Left = 1001;
constexpr int Right = 1002;
constexpr int Up = 1003;
constexpr int Down = 1004;
constexpr int Back = 1005;  // the device back key (Escape on the desktop)
constexpr int Space = 32;
constexpr int Enter = 13;
constexpr int Backspace = 8;
// Gamepad buttons that are not arrows or back keep a code of their own.
constexpr int PadSouth = 1006;
constexpr int PadWest = 1007;
constexpr int PadNorth = 1008;
constexpr int PadOther = 1009;

// Space, Enter and the gamepad's south button press the on-screen button a room shows.
bool isAction(int code);
// Up, down, left or right.
bool isArrow(int code);

// Readable names used by scripts and recordings ("left", "back", "space", "a", "k1234").
std::string nameOf(int code);
// -1 when the name is unknown.
int fromName(const std::string& name);
}  // namespace keys

// Gamepad buttons. The engine hears each as the key it stands for (keyFor, padEvent), so a
// listener never needs to know which device was used.
namespace pad {
enum class Button {
    South,
    East,
    West,
    North,
    Back,
    Start,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Other
};
int keyFor(Button button);
}  // namespace pad

struct Touch {
    int id = 0;
    Vec2 location;       // design points, origin lower-left
    Vec2 startLocation;  // where the touch began
};

// Single-touch listener: a began handler returning true claims the touch and receives its
// moved / ended / cancelled events. With `swallow`, a claimed touch is not offered to listeners
// behind this one.
struct TouchListener {
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
    bool swallow = false;
};

struct KeyListener {
    std::function<void(int key)> pressed;
    std::function<void(int key)> released;
};

// Hears that the window changed size: the visible area is new, and what is placed by it must be
// placed again.
using ResizeListener = std::function<void()>;

}  // namespace engine
