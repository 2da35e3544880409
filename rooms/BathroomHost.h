#pragma once

#include <memory>

#include "engine/Layer.h"
#include "rooms/BathroomLevels.h"

class BathroomRoom;
class Joystick;

// Shows a bathroom with the joystick and the HUD, starts the level's countdown and applies the
// pause every frame. One class for all eight levels.
class BathroomHost : public engine::Layer {
  public:
    explicit BathroomHost(const BathroomLevel& level);
    // Null when the host cannot be built.
    static std::unique_ptr<BathroomHost> create(int level);
    static std::unique_ptr<engine::Scene> createScene(int level);

    void update(float dt) override;

    BathroomRoom* room = nullptr;
    Joystick* joystick = nullptr;

  private:
    bool init();
    void startCountdown(class GUILayer& hud) const;

    const BathroomLevel& level_;
    bool pausedHere_ = false;
};

// The hosts by the names the rest of the game uses: BathR3::createScene().
template <int Level>
struct BathRHost {
    static std::unique_ptr<engine::Scene> createScene() { return BathroomHost::createScene(Level); }
};

using BathR1 = BathRHost<1>;
using BathR2 = BathRHost<2>;
using BathR3 = BathRHost<3>;
using BathR4 = BathRHost<4>;
using BathR5 = BathRHost<5>;
using BathR6 = BathRHost<6>;
using BathR7 = BathRHost<7>;
using BathR8 = BathRHost<8>;
