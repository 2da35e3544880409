#pragma once

#include <array>
#include <memory>

#include "controls/RoomInput.h"
#include "physics/BasicRUBELayer.h"
#include "rooms/LobbyLevels.h"
#include "rooms/TopDownRat.h"

namespace engine {
class Armature;
class Menu;
}  // namespace engine

// A lobby, seen from above: the rat comes in from the bathroom or the kitchen, crosses on the
// eight-direction pad, jumps or is caught by the traps of levels 4 to 8, and leaves by either
// door. The camera flips between the two halves at x 18. One class for all eight, driven by the
// level's table (LobbyLevels).
class LobbyRoom : public BasicRUBELayer, public RoomInput {
  public:
    static constexpr float kCameraSwitchX = 18.0f;
    static constexpr float kLeftHalfX = 430.0f;  // layer x, points
    static constexpr float kRightHalfX = -70.0f;
    static const b2Vec2 kFromKitchen;
    static constexpr int kMaxTraps = 8;

    explicit LobbyRoom(const LobbyLevel& level);
    static std::unique_ptr<LobbyRoom> create(const LobbyLevel& level) {
        return createRoom<LobbyRoom>(level);
    }

    std::string getFilename() const override { return level_.sceneFile; }
    engine::Vec2 initialWorldOffset() const override;
    float initialWorldScale() const override;
    void afterLoadProcessing(b2dJson* json) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact*) override {}

    // A completed loop of "TrapKill" ends the rat.
    void animationEvenTrap(engine::Armature* armature, engine::MovementEvent type,
                           const std::string& movement);
    // Level 7: the wall picture was tapped.
    void menuCloseCallback();

    const LobbyLevel& level() const { return level_; }

    TopDownRat rat;
    bool goKitchen = false;
    bool goBathroom = false;
    bool exitStarted = false;
    bool kitchenExitStarted = false;
    b2Body* trapBody1 = nullptr;
    b2Body* trapBody2 = nullptr;
    std::array<RUBEImageInfo*, kMaxTraps> trapImages{};
    std::array<engine::Armature*, 2> trapKill{};  // the second only in level 4
    bool trapHit = false;
    bool trapStarted = false;
    engine::Menu* wallMenu = nullptr;
    bool wallTapped = false;
    bool cameFromKitchen = false;

  protected:
    void roomUpdate(float dt) override;
    void setImagePositionsFromPhysicsBodies() override;

  private:
    void setUpTraps(b2dJson& json);
    void bindWallPicture();
    void checkBathroomExit();
    void checkKitchenExit();
    void springTrap();
    void panCamera();
    void moveRat();

    const LobbyLevel& level_;
    RUBEImageInfo* wallRecord_ = nullptr;
};
