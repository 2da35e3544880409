#pragma once

#include <box2d/box2d.h>

#include "rooms/RatArmatures.h"

class b2dJson;
namespace engine {
class Node;
}

// The top-down rat's speeds and sizes: the lobby's values; kitchens and the garden give their own.
// Lengths are world units, speeds world units a second, scales world units per animation pixel.
struct TopDownConstants {
    float walkerScale = 0.015f;   // left and right walks (units per pixel)
    float upDownScale = 0.012f;   // up and down walks (units per pixel)
    float jumpScale = 0.015f;     // the jump (units per pixel)
    float jumpSpeedScale = 2.0f;  // times the jump's authored speed
    float globalDepth = 1.0f;     // drawing depth of every rat armature
    float walkSpeed = 3.5f;       // units/s, straight and the sideways part of a diagonal
    float diagonalRise = 2.0f;    // units/s, the up or down part of a diagonal
    float straightJump = 6.0f;    // units/s up, a jump with nothing held
    b2Vec2 sideJump{3.0f, 3.0f};  // units/s sideways and up, a jump with left or right held
    float hopSpeed = 1.0f;        // units/s, a hop with up or down held
    float arcHeight = 2.0f;       // units above the start where the arc turns
    float descentStep = 0.06f;    // units down per frame while descending
    float sideStep = 0.05f;       // units sideways per frame while descending with a direction
    float stallBand = 0.1f;       // units: a rise smaller than this in a frame is a stall
    float jumpOffset = 0.8f;      // units: the jump armature sits behind the rat by this much
    b2Vec2 upOffset{0, 0};        // units: where the up and down walks sit relative to the body
    b2Vec2 downOffset{0, 0};

    // The kitchens hold the jump still at the end of every loop, an arc's too.
    bool pauseJumpEveryLoop = false;
};

// The pad's eight walking directions (not the jump, the action or none).
bool isWalkDirection(int directionCode);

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
    // A jump press with nothing held: straight up, facing the walker that showed.
    void jumpStraight();
    // A jump press with a direction held: an arc for any sideways part, else a hop.
    void jumpTowards(int across, int up);
    // No direction held: the walk pauses and the rat stops, unless a jump shows.
    void stand();
    void hideWalkers();
    void walkWith(engine::Armature* walker, b2Vec2 velocity);
    // A completed loop of a hop ends it.
    void onJumpEvent(engine::MovementEvent type);

    TopDownConstants k_;
};
