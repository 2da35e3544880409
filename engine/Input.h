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

// Readable names used by scripts and recordings ("left", "back", "space", "a", "k1234").
std::string nameOf(int code);
// -1 when the name is unknown.
int fromName(const std::string& name);
}  // namespace keys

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

}  // namespace engine
