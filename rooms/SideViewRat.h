#pragma once

#include <box2d/box2d.h>

#include <functional>

#include "rooms/BodyTags.h"
#include "rooms/RatArmatures.h"

class b2dJson;
class Joystick;
namespace engine {
class Node;
}

// The side-view rat's speeds and sizes. The room's world is in metres (one world unit), so
// speeds and velocities are in metres a second, set on the body each frame they apply.
struct SideViewConstants {
    float armatureScale = 0.03f;         // world units per armature point
    float walkSpeed = 7.0f;              // m/s, left or right
    b2Vec2 leap{24.0f, 14.0f};           // m/s, phase 1: out of the pipe
    b2Vec2 drop{0.0f, -5.0f};            // m/s, phase 2: down to the floor
    b2Vec2 potLaunch{2.0f, 10.0f};       // m/s, the pot jump from the floor
    b2Vec2 slide{4.0f, -1.0f};           // m/s, phase 5 without the pot jump
    b2Vec2 potGlide{-5.0f, 0.0f};        // m/s, phase 5 on the way into the pot
    b2Vec2 lobbyPotRise{-3.0f, 34.0f};   // m/s, the pot jump from the lobby side
    b2Vec2 lobbyPotLine{-10.0f, -2.0f};  // m/s, its line into the pot
    int walkerDepth = 10;                // local drawing depth in the room (higher: in front)
    int jumpDepth = 1;                   // local drawing depth of the jump armature
};

// The rat seen from the side (the bathrooms): gravity acts, it walks left and right, and the
// jump button starts scripted jumps whose effect depends on a phase that sensors advance.
class SideViewRat {
  public:
    // What a room adds to the controller's rules.
    struct Hooks {
        std::function<void()> onJoyRight;          // before the walking rule
        std::function<void()> beforeLobbyPotJump;  // before the pot jump from the lobby side
        std::function<void(b2Body*)> destroyBody;  // removes a body and the pictures on it
    };

    SideViewRat() = default;
    explicit SideViewRat(SideViewConstants constants) : k_(constants) {}

    // Builds the armatures on `room`, finds and tags the rat and the phase bodies, and places
    // the rat by its entry: back from the lobby it stands at `lobbyDoor` facing left.
    void setUp(engine::Node& room, b2dJson& json, bool fromLobby, b2Vec2 lobbyDoor, Hooks hooks);
    // The phase rules; true when the contact was one of them.
    bool onContact(const BodyTags::Pair& pair);
    // One frame of rules for the code the host copied in; `joystick` may be null.
    void frame(int directionCode, Joystick* joystick);
    // Puts the armatures on the body; the last step of the room's frame.
    void placeArmatures() const;

    void setVelocity(b2Vec2 velocity);
    void teleport(b2Vec2 position);
    void hideAllArmatures();

    RatArmatures arms;
    b2Body* ratBody = nullptr;
    b2Body* sensorBody = nullptr;
    b2Fixture* potFixture = nullptr;
    int ratPhase = 0;
    bool jumpReady = false;
    bool potJump = false;
    bool sensorRemoved = false;
    bool fromLobby = false;

  private:
    void fromHubFrame(int directionCode, Joystick* joystick);
    void fromLobbyFrame(int directionCode);
    // While a walker shows, the jump armature takes its place (turned around when asked).
    void jumpInsteadOfWalker(bool turnAround);
    void walk(bool right);
    void stand();
    void potJumpFromFloor(Joystick* joystick);

    SideViewConstants k_;
    Hooks hooks_;
};
