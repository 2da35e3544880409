#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "app/WorldProbe.h"
#include "engine/Input.h"
#include "engine/SceneRegistry.h"
#include "physics/BasicRUBELayer.h"
#include "support/HeadlessGame.h"

namespace {

constexpr int kFrames = 4 * 60;

// The player of every room: each arrow (and two at once) held in turn for two thirds of a
// second, and a jump every fifty frames.
void pressFor(HeadlessGame& game, int frame) {
    using namespace engine::keys;
    static const std::vector<std::vector<int>> holds = {{Right}, {Up},   {Left, Up},
                                                        {Down},  {Left}, {Right, Down}};
    const auto& held = holds[(frame / 40) % holds.size()];
    const auto& before = holds[(frame / 40 + holds.size() - 1) % holds.size()];
    if (frame % 40 == 0) {
        if (frame > 0)
            for (int key : before) game.keyUp(key);
        for (int key : held) game.keyDown(key);
    }
    if (frame % 50 == 10) game.keyDown(Space);
    if (frame % 50 == 12) game.keyUp(Space);
}

// One run of a room from a fresh game: the hash of every body after each frame, with the scene's
// name, so that a room that leaves for another is followed there.
std::vector<uint64_t> playRoom(const std::string& name) {
    HeadlessGame game;
    StaticInfo::GlobalTotalTime = StaticInfo::GlobalTimer = 1000;
    game.start(name);
    std::vector<uint64_t> hashes;
    for (int frame = 0; frame < kFrames; ++frame) {
        pressFor(game, frame);
        game.runFrames(1);
        const std::string scene = game.runningSceneName();
        uint64_t hash = worldprobe::hashBytes(worldprobe::kHashStart, scene.data(), scene.size());
        if (BasicRUBELayer* room = worldprobe::roomIn(game.runningScene()))
            if (b2World* world = room->getWorld()) hash = worldprobe::hashBodies(*world, hash);
        hashes.push_back(hash);
    }
    return hashes;
}

std::vector<std::string> physicsRooms() {
    HeadlessGame game;
    game.start("");
    return worldprobe::physicsRoomNames();
}

TEST(Determinism, EveryRoomStepsTheSameTwiceWithTheSameSeedAndKeys) {
    const std::vector<std::string> rooms = physicsRooms();
    const std::set<std::string> found(rooms.begin(), rooms.end());
    // The families every level has must be among the rooms found, or the search is broken.
    std::vector<std::string> expected = {SceneName::kHub};
    for (int level = 1; level <= 8; ++level)
        for (const char* name : {SceneName::bathroomHost(level), SceneName::lobbyHost(level),
                                 SceneName::kitchenHost(level)})
            if (engine::SceneRegistry::instance().has(name)) expected.push_back(name);
    for (const std::string& name : expected) EXPECT_TRUE(found.count(name)) << name;

    for (const std::string& name : rooms) {
        SCOPED_TRACE(name);
        const std::vector<uint64_t> first = playRoom(name);
        const std::vector<uint64_t> second = playRoom(name);
        const auto parted = std::mismatch(first.begin(), first.end(), second.begin());
        EXPECT_TRUE(parted.first == first.end())
            << "the runs part at frame " << parted.first - first.begin();
        EXPECT_NE(first.front(), first.back()) << "nothing moved in " << kFrames << " frames";
    }
}

}  // namespace
