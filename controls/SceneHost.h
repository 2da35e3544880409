#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "controls/Countdown.h"
#include "engine/Layer.h"

namespace engine {
class Menu;
class MenuItem;
}  // namespace engine

class GUILayer;
class Joystick;
struct RoomInput;

// The pause every host applies each frame from StaticInfo::isPause: while paused the joystick is
// hidden and the engine, music and effects stop; otherwise the joystick shows when it may and
// everything runs again. A logging host resumes only after its own pause.
class PauseRule {
  public:
    explicit PauseRule(bool logs = false) : logs_(logs) {}
    void apply(Joystick& joystick, bool joystickMayShow);

  private:
    bool logs_;
    bool pausedHere_ = false;
};

// What one family of scene hosts does differently: a table row per level.
struct HostSetup {
    const char* sceneName = nullptr;
    int joystickLayout = 0;
    float joystickY = 200;
    // Lobbies and kitchens lie on opaque white; bathrooms on nothing.
    bool opaqueWhite = false;
    // Animation files registered on entry (names without folder and extension).
    std::vector<const char*> animations;
    // Background music started on entry, looping.
    const char* music = nullptr;
    CountdownPlan countdown;
    // The jump button reaches the room as a one-frame pulse (else the room reads no jump code).
    bool jumpPulse = false;
    // The joystick's action button follows StaticInfo::isVisibleIam.
    bool actionButtonShown = false;
    // ... and is turned upside down with StaticInfo::isrotated.
    bool actionButtonTurns = false;
    // Resumes only after its own pause, writing "IamPaused" and "IamResumed" to the log.
    bool logsPause = false;
};

// The one host of every playable room: it adds the room, the joystick at global depth 20 and the
// HUD, starts the countdown, and every frame hands the joystick's codes to the room, shows the
// action button and applies the pause. A family with more to do derives and overrides the hooks.
class SceneHost : public engine::ColorLayer {
  public:
    using RoomMaker = std::function<std::unique_ptr<engine::Node>()>;

    explicit SceneHost(const HostSetup& setup);

    // A new scene holding a new host of type `Host` (SceneHost or a family's own); null when the
    // room cannot be built.
    template <class Host = SceneHost, class... Args>
    static std::unique_ptr<engine::Scene> createScene(const HostSetup& setup, RoomMaker makeRoom,
                                                      Args&&... args) {
        auto host = std::make_unique<Host>(setup, std::forward<Args>(args)...);
        if (!host->init(std::move(makeRoom))) return nullptr;
        return intoScene(std::move(host));
    }

    void update(float dt) override;

    const HostSetup& setup() const { return setup_; }
    engine::Node* roomNode = nullptr;
    Joystick* joystick = nullptr;
    GUILayer* hud = nullptr;
    int lastJumpCode = -1;

  protected:
    bool init(RoomMaker makeRoom);
    // Once, after the room, joystick and HUD are in place.
    virtual void addFamilyParts() {}
    // Every frame, after the codes reach the room and before the pause is applied.
    virtual void familyFrame() {}
    // The joystick may be shown when the game is not paused.
    virtual bool joystickMayShow() const { return true; }

    RoomInput* input = nullptr;

    static std::unique_ptr<engine::Scene> intoScene(std::unique_ptr<SceneHost> host);
    // The grab button ("Eat-Grab.png") of the rooms where the rat picks something up: centred
    // low on the visible area, hidden until the family shows it. Null when it cannot be built.
    engine::Menu* addGrabButton(std::function<void(engine::MenuItem*)> onPress, int localDepth = 0);

  private:
    void placeJoystick();
    void handOverCodes();
    void showActionButton();

    const HostSetup& setup_;
    PauseRule pause_;
};

// A host that knows its room's type: host->room().
template <class Room>
class RoomHost : public SceneHost {
  public:
    using SceneHost::SceneHost;
    Room* room() const { return static_cast<Room*>(roomNode); }
};
