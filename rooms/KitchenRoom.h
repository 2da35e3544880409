#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/RoomInput.h"
#include "physics/BasicRUBELayer.h"
#include "rooms/KitchenLevels.h"
#include "rooms/TopDownRat.h"

namespace engine {
class Armature;
}

// A kitchen seen from above: the rat walks and jumps on the floor, rides the lift of the pole up
// to the worktop, eats the cheese on the plate, rides down and leaves by the doorway; walking off
// the worktop's front edge trips it. One class for kitchens 1 to 7, driven by the level's table
// (KitchenLevels); a level's hazards join as its parts.
class KitchenRoom : public BasicRUBELayer, public RoomInput {
  public:
    // The pole: its travel window stops rising at this upper limit and sinking at this lower one.
    static constexpr float kPoleTop = 15.53f;
    static constexpr float kPoleBottom = -0.01f;
    static constexpr float kPoleUpSpeed = 5.0f;
    static constexpr float kPoleDownSpeed = -3.0f;
    // The carriage is at the bottom within this band of heights.
    static constexpr float kBottomLow = -17.8f;
    static constexpr float kBottomHigh = -17.2f;
    // Where the dismounts put the rat and where its slides run and end.
    static const b2Vec2 kTopDismount;
    static constexpr float kWorktopLane = -3.4593f;
    static constexpr float kSlideRightEnd = 15.4014f;
    static const b2Vec2 kBottomDismount;
    static constexpr float kFloorLane = -17.2088f;
    static constexpr float kSlideLeftEnd = 8.75591f;
    static constexpr float kSlideStep = 0.2f;
    static constexpr float kCameraLine = 18;
    static constexpr float kCameraLeft = 378;
    static constexpr float kWalk = 7;
    static constexpr float kDiagonalRise = 4;
    // The kitchen rat's sizes and speeds (kitchen 8 walks with them too).
    static TopDownConstants ratConstants();

    explicit KitchenRoom(const KitchenLevel& level);
    ~KitchenRoom() override;
    static std::unique_ptr<KitchenRoom> create(const KitchenLevel& level) {
        return createRoom<KitchenRoom>(level);
    }

    std::string getFilename() const override { return level_.sceneFile; }
    engine::Vec2 initialWorldOffset() const override;
    float initialWorldScale() const override;
    void afterLoadProcessing(b2dJson* json) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // End-of-loop handlers of the eating and the trip.
    void animationEvent(engine::MovementEvent type);
    void animationEventFall(engine::MovementEvent type);

    // A life is lost: to the hub by the level's death route, or (the last one) left to the HUD.
    void loseLife();
    // The rat's fixture in this contact is solid.
    bool ratSolidIn(b2Contact* contact) const;
    // The eating gives its bonus: every part of the level agrees.
    bool cheeseSafe() const;
    void hideRatWalkersAndJump();
    // The level's part of type `Part`, or null.
    template <class Part>
    Part* part() const {
        for (const auto& p : parts_)
            if (auto* found = dynamic_cast<Part*>(p.get())) return found;
        return nullptr;
    }

    const KitchenLevel& level() const { return level_; }
    // The worktop's fixtures, switched on and off as one set (parts may add theirs).
    std::vector<b2Fixture*> worktopSet;

    TopDownRat rat;
    engine::Armature* armCheese = nullptr;
    engine::Armature* armTrip = nullptr;
    engine::Armature* armClimb = nullptr;

    bool nearClimb = false;
    bool climbAtTop = false;
    bool climbEngaged = false;
    bool arrivedOnTop = false;
    bool climbFromAbove = false;
    bool arrivedBelow = false;
    bool upstairs = false;
    bool upWalkLocked = false;
    bool onLowerLevel = true;
    bool prevOnLowerLevel = false;
    bool onSurface = false;
    bool slideRight = false;
    bool slideLeft = false;
    bool cheeseReached = false;
    bool cheeseEaten = false;
    bool tripTouch = false;
    bool tripStarted = false;
    bool doorReached = false;
    bool leaving = false;
    // Set by a host that holds the rat still (level 7's dialogue): no jump, no walk.
    bool ratFrozen = false;

    b2Body* climbBody = nullptr;
    b2PrismaticJoint* liftJoint = nullptr;
    RUBEImageInfo* cheeseImage = nullptr;

  protected:
    void roomUpdate(float dt) override;
    void setImagePositionsFromPhysicsBodies() override;

  private:
    struct RatFixtures {
        b2Fixture* ratFixt = nullptr;
        b2Fixture* ratOne = nullptr;
        b2Fixture* ratOne2 = nullptr;
    };

    void setUpArmatures();
    void frameSteps();
    void superviseJumpArc();
    void checkDoorway();
    void moveCamera();
    void slideRightStep();
    void switchLevel();
    bool slideLeftStep();
    bool jumpPress();
    bool tripStart();
    bool eatCheese();
    bool bottomDismount();
    bool topDismount();
    bool getOnPole();
    // Step 14: the walks and the pole's controls (KitchenWalk.cpp).
    void walkOrRide();
    bool walkRefused(bool belowTerm, bool jumpingTerm) const;
    void poleUp();
    void poleDown();
    void idle();
    void makeSolid(std::initializer_list<b2Fixture*> fixtures);
    void hideCheese();
    // Hides the first visible walker and faces its way (the trip and the eating take its place).
    void replaceFirstWalker();
    void setDrawOrder(int depth);
    bool partsHoldRat() const;
    bool partsTakeRefused(int direction);
    bool partsClosePlate() const;
    bool partsAfterCheese();

    const KitchenLevel& level_;
    std::vector<std::unique_ptr<KitchenPart>> parts_;
    RatFixtures ratFixtures_;
    b2Fixture* upperFixed_ = nullptr;
    b2Fixture* fixture6Sensor_ = nullptr;
};
