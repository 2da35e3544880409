#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/SceneFlow.h"
#include "engine/SceneRegistry.h"

namespace {

// Scenes whose issues have not landed yet: their exits lead to the registry's stand-in. Strike a
// name off as its scene is registered; none is left, so every exit leads to a built scene.
const std::set<std::string> kStandIns = {};

TEST(SceneNames, EveryExitLeadsToARegisteredSceneOrAListedStandIn) {
    const engine::SceneRegistry& registry = engine::SceneRegistry::instance();
    for (const char* name : SceneName::all()) {
        ASSERT_NE(name, nullptr);
        const bool standIn = kStandIns.count(name) > 0;
        EXPECT_NE(registry.has(name), standIn)
            << name
            << (standIn ? " is registered now: take it off the stand-in list"
                        : " is reached by an exit but nothing registers it");
    }
}

TEST(SceneNames, LevelNamesFollowTheHouseAndStopOutsideIt) {
    EXPECT_STREQ(SceneName::bathroomHost(3), "BathR3");
    EXPECT_STREQ(SceneName::lobbyHost(1), "LobbyScene");
    EXPECT_STREQ(SceneName::lobbyHost(8), "LobbyScene8");
    EXPECT_STREQ(SceneName::kitchenHost(1), "KitchenScene");
    EXPECT_STREQ(SceneName::kitchenHost(7), "KitchenScene7");
    for (int level : {0, 9, -1}) {
        EXPECT_EQ(SceneName::bathroomHost(level), nullptr);
        EXPECT_EQ(SceneName::lobbyHost(level), nullptr);
        EXPECT_EQ(SceneName::kitchenHost(level), nullptr);
    }
}

}  // namespace
