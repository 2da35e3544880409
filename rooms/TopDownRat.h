#pragma once

#include <box2d/box2d.h>

#include "rooms/RatArmatures.h"

class b2dJson;
namespace engine {
class Node;
}

// The top-down rat's speeds and sizes: the lobby's values; kitchens and the garden give their own.
struct TopDownConstants {
    float walkerScale = 0.015f;
    float upDownScale = 0.012f;
    float jumpScale = 0.015f;
    float jumpSpeedScale = 2.0f;
    float globalDepth = 1.0f;
    float walkSpeed = 3.5f;
    float diagonalRise = 2.0f;
    float straightJump = 6.0f;
    b2Vec2 sideJump{3.0f, 3.0f};
    float hopSpeed = 1.0f;
    float arcHeight = 2.0f;
    float descentStep = 0.06f;
    float sideStep = 0.05f;
    float stallBand = 0.1f;
    float jumpOffset = 0.8f;  // the jump armature sits behind the rat by this much
    b2Vec2 upOffset{0, 0};    // where the up and down walks sit relative to the body
    b2Vec2 downOffset{0, 0};
};

// The rat seen from above (lobbies, kitchens, garden): eight directions, hops up and down the
// screen, and jumps faked as an arc that rises and then descends by small steps to where it began.
class TopDownRat {
  public:
    // 1 right, 2 left, 3 up, 4 down; anything else counts as right.
    enum Facing { kNone = 0, kRight = 1, kLeft = 2, kUp = 3, kDown = 4 };

    TopDownRat() = default;
    explicit TopDownRat(TopDownConstants constants) : k_(constants) {}

    // Builds the armatures on `room` and finds the rat (tag 3, fixed rotation).
    void setUp(engine::Node& room, b2dJson& json);
    // T1: the arc's supervision, early in the frame, only while jumping.
    void superviseJump(int directionCode);
    // T3 and T4: a jump press, or the walk of the held direction.
    void move(int directionCode, int jumpCode);
    // T5: the armatures onto the body, the last step of the frame.
    void placeArmatures() const;

    void setVelocity(b2Vec2 velocity) { ratBody->SetLinearVelocity(velocity); }
    void teleport(b2Vec2 position) { ratBody->SetTransform(position, 0); }
    // The walking armature of the current facing.
    engine::Armature* facingArmature() const;

    RatArmatures arms;
    b2Body* ratBody = nullptr;
    int facing = kNone;
    bool jumping = false;
    bool jumpDescending = false;
    float jumpStartY = 0;
    float prevRatY = 0;

  private:
    void beginArc();
    void hideWalkers();
    void walkWith(engine::Armature* walker, b2Vec2 velocity);
    // T6: a completed loop of a hop ends it.
    void onJumpEvent(engine::MovementEvent type);

    TopDownConstants k_;
};
