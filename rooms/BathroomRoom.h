#pragma once

#include <memory>

#include "controls/RoomInput.h"
#include "physics/BasicRUBELayer.h"
#include "rooms/BathroomLevels.h"
#include "rooms/SideViewRat.h"

class Joystick;
namespace engine {
class Armature;
class Picture;
}  // namespace engine

// A bathroom: the rat pops out of the pipe or comes back through the door, walks, leaves by the
// door or jumps into the toilet and is flushed to the hub; in the girl levels she may scream and
// kill it. One class for all eight, driven by the level's table (BathroomLevels).
class BathroomRoom : public BasicRUBELayer, public RoomInput {
  public:
    static constexpr float kSinkStart = -12.9296f;
    static constexpr float kFlushX = -32.9887f;
    static const b2Vec2 kLobbyDoor;

    explicit BathroomRoom(const BathroomLevel& level);
    static std::unique_ptr<BathroomRoom> create(const BathroomLevel& level) {
        return createRoom<BathroomRoom>(level);
    }

    std::string getFilename() const override { return level_.sceneFile; }
    engine::Vec2 initialWorldOffset() const override;
    float initialWorldScale() const override;
    void afterLoadProcessing(b2dJson* json) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact*) override {}

    // Called by the girl's kill armature and at the end of her walk.
    void animationEvenTrap(engine::Armature* armature, engine::MovementEvent type,
                           const std::string& movement);
    void playAnimation(engine::Node* node);

    const BathroomLevel& level() const { return level_; }

    SideViewRat rat;
    bool doorReached = false;
    bool doorExitStarted = false;
    bool inToilet = false;
    bool drainReached = false;
    bool exitStarted = false;
    bool toiletSoundPlayed = false;
    float sinkY = kSinkStart;

    engine::Picture* deadRatSprite = nullptr;
    b2Body* ladyBody = nullptr;
    b2Body* ladyPosBody = nullptr;
    engine::Armature* girlIdle = nullptr;
    engine::Armature* girlScream = nullptr;
    engine::Armature* girlKill = nullptr;
    int girlVariant = 0;  // 1 away, 2 there, 5 back from the lobby (never there)
    bool girlPresent = false;
    bool girlScreamed = false;
    bool girlAttack = false;
    bool girlAttackStarted = false;
    int killLoops = 0;
    bool ratKilled = false;

  protected:
    void roomUpdate(float dt) override;
    void setImagePositionsFromPhysicsBodies() override;
    std::string pictureFileFor(const b2dJsonImage& image) const override;

  private:
    void setUpGirl(b2dJson& json);
    void screamOnFirstRightWalk();
    void checkDoor();
    void checkLifeLoss();
    void flush();
    void leaveTo(const char* scene, int fromWhere);

    const BathroomLevel& level_;
    std::string backgroundFile_;  // empty: the file's own
};
