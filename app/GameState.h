#pragma once

#include <string>

// The global state by name, for scripts ("set livesLeft 0") and for --dump-state.
namespace GameState {
// Sets a StaticInfo member or a MapHome flag from text; false when the name or value is wrong.
bool set(const std::string& name, const std::string& value);
// StaticInfo, the level flags and the running scene's name as JSON; a script's checkpoint
// name first when there is one.
std::string toJson(const std::string& runningScene, const std::string& checkpoint = "");
}  // namespace GameState
