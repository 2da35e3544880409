#pragma once

#include <string>

namespace engine {

// The device around the game: vibration and the web browser.
namespace device {
// Rumbles a gamepad where there is one; otherwise a log line.
void vibrate(int milliseconds);
// Opens an http or https address in the browser, never through a shell; other addresses are
// refused with a log line. Returns whether the address was handed on.
bool openURL(const std::string& url);
}  // namespace device

}  // namespace engine
