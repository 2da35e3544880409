#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {
class RecordedAudio;
}

// The game headless in this process, played by a seeded monkey: random keys held and let go,
// jumps, taps anywhere, now and then the back key. The soak, the room sweeps and the memory
// figure all walk the game this way. The monkey draws from its own generator, so the game's
// random source sees the same draws as in any other run with the game's seed.
class Tour {
  public:
    Tour(engine::Size window, uint32_t seed);
    ~Tour();

    // Registered scenes of the game's list, and those of them that are physics rooms.
    const std::vector<std::string>& scenes() const { return scenes_; }
    const std::vector<std::string>& rooms() const { return rooms_; }

    // Starts `scene` afresh: new global state (lives, a long countdown), keys let go, the scene
    // switched to as the game does; the audio recorder's log is dropped.
    void enter(const std::string& scene);
    // One frame with the monkey at the keys, drawn when asked.
    void frame(bool draw = false);
    void frames(int count, bool draw = false);
    // A scene of scenes() picked by the monkey.
    const std::string& anyScene();

  private:
    void press(int key, bool down);
    void letGo();

    std::mt19937 monkey_;
    std::vector<int> held_;
    std::vector<std::string> scenes_;
    std::vector<std::string> rooms_;
    std::string settingsFolder_;
    engine::RecordedAudio* audio_ = nullptr;
};
