/*
 * Turns level numbers into registered scene names and hands scene switches to the engine. The
 * three host functions each keep a table of eight names and share one range-checked lookup, so
 * they treat a bad level alike. The full list is built from the fixed names and those same
 * functions.
 */
#include "app/SceneFlow.h"

#include "engine/Engine.h"

namespace {

// Taking the array by reference to exactly eight names makes a table of another length fail to
// compile, so the check for 1 to 8 fits the table.
const char* byLevel(const char* const (&names)[8], int level) {
    return level >= 1 && level <= 8 ? names[level - 1] : nullptr;
}

}  // namespace

const char* SceneName::bathroomHost(int level) {
    static const char* const names[] = {"BathR1", "BathR2", "BathR3", "BathR4",
                                        "BathR5", "BathR6", "BathR7", "BathR8"};
    return byLevel(names, level);
}

const char* SceneName::lobbyHost(int level) {
    static const char* const names[] = {"LobbyScene",  "LobbyScene2", "LobbyScene3", "LobbyScene4",
                                        "LobbyScene5", "LobbyScene6", "LobbyScene7", "LobbyScene8"};
    return byLevel(names, level);
}

const char* SceneName::kitchenHost(int level) {
    static const char* const names[] = {"KitchenScene",  "KitchenScene2", "KitchenScene3",
                                        "KitchenScene4", "KitchenScene5", "KitchenScene6",
                                        "KitchenScene7", "KitchenScene8"};
    return byLevel(names, level);
}

std::vector<const char*> SceneName::all() {
    // Eleven fixed names, then three for each of the eight levels, make 35. The loop stays within
    // 1 to 8, so no null gets into the list.
    std::vector<const char*> names = {kLoading,     kIntro,     kMainMenu,    kGameOver,
                                      kOpeningRide, kRatsHouse, kHub,         kRoomEntry,
                                      kFemaleRide,  kGarden,    kKitchenTable};
    for (int level = 1; level <= 8; ++level)
        for (const char* name : {bathroomHost(level), lobbyHost(level), kitchenHost(level)})
            names.push_back(name);
    return names;
}

void SceneFlow::goTo(const char* name, float fadeSeconds) {
    engine::Engine::instance().replaceScene(name, fadeSeconds);
}
