#pragma once

#include <vector>

// Every scene the game switches to, by the name it is registered under, and the one way to go
// there. A name that nothing registers yet gives the registry's stand-in.
namespace SceneName {

constexpr const char* kLoading = "AfterSplash";
constexpr const char* kIntro = "HelloWorld";
constexpr const char* kMainMenu = "MainMenu";
constexpr const char* kGameOver = "GameOver";
constexpr const char* kOpeningRide = "RatHome";
constexpr const char* kRatsHouse = "DaduvoHome";
constexpr const char* kHub = "Level1";
constexpr const char* kRoomEntry = "BathroomtoMain";
constexpr const char* kFemaleRide = "FemaleGrid";
constexpr const char* kGarden = "GardenScene";
constexpr const char* kKitchenTable = "KitchenScene8Table";

// Levels 1 to 8 ("BathR3", "LobbyScene", "LobbyScene4", "KitchenScene7"); null outside.
const char* bathroomHost(int level);
const char* lobbyHost(int level);
const char* kitchenHost(int level);

// Every name above, levels included.
std::vector<const char*> all();

}  // namespace SceneName

namespace SceneFlow {

// Replaces the running scene with the one registered as `name`, at once (0) or through a fade.
void goTo(const char* name, float fadeSeconds);

}  // namespace SceneFlow
