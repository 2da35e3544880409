#pragma once

#include <memory>
#include <vector>

#include "controls/JoystickCodes.h"
#include "engine/Picture.h"

namespace engine {
struct Touch;
}

// The on-screen pad every playable scene lays over its room. It only turns touches and keys into
// `directionCode` and `jumpCode`; the host hands them to its room every frame (takeFrameCodes).
// The touch and each held key are kept apart: letting go of one leaves what another holds.
class Joystick : public engine::Picture {
  public:
    // The layouts hosts pass to init().
    static constexpr int kKitchen = 1;      // arrows, jump, eat (hidden at start), diagonals
    static constexpr int kBathroom = 2;     // left, right, jump as the action button
    static constexpr int kLobby = 3;        // arrows, jump, diagonals
    static constexpr int kLeftRight = 5;    // left and right only (the rat's house)
    static constexpr int kFourArrows = 20;  // the hub

    // Null when the pad picture cannot be loaded.
    static std::unique_ptr<Joystick> create();

    // Builds the controls of `layout` and starts listening to touches and keys.
    void init(int layout);

    // Show or hide the action button (no effect in a layout without one).
    void setStickVisible();
    void setStickInVisible();
    // Turns the action button upside down when `turned` is non-zero.
    void setRotated(int turned);
    void setVisibleUpDown(bool visible);
    // Hides the kitchen jump button (no effect in a layout without one).
    void setJumpHide();
    void playJump();

    // What the room gets this frame: the codes held now, or a press let go again before this
    // hand-over (a tap within one frame still reaches the room once). The host calls it once a
    // frame.
    struct FrameCodes {
        int direction;
        int jump;
    };
    FrameCodes takeFrameCodes();
    // Places the jump and action buttons by the visible area (again after a resize).
    void placeButtons();

    int layoutKind = 0;
    int directionCode = JoyNone;
    int jumpCode = JoyNone;  // JoyJump from a jump press until the touch or key is lifted

    engine::Picture* basePad = nullptr;
    engine::Picture* rightArrow = nullptr;
    engine::Picture* leftArrow = nullptr;
    engine::Picture* upArrow = nullptr;
    engine::Picture* downArrow = nullptr;
    engine::Picture* jumpButton = nullptr;
    engine::Picture* actionButton = nullptr;
    engine::Picture* upLeftZone = nullptr;
    engine::Picture* upRightZone = nullptr;
    engine::Picture* downLeftZone = nullptr;
    engine::Picture* downRightZone = nullptr;

  private:
    // One control a touch may land on, with the code it gives.
    struct Target {
        engine::Picture* control;
        int code;
        float margin;        // the hit rectangle grows by this on every side
        bool onlyWhenShown;  // buttons count only while visible; hidden arrows still do
        bool playsJump;
    };

    void addArrows();
    void addZones();
    engine::Picture* addControl(engine::Node* parent, const char* file, engine::Vec2 at,
                                float rotation);
    void buildTargets();
    void listen();
    bool onTouchDown(const engine::Touch& touch);
    void onTouchUp(const engine::Touch& touch);
    void onKeyPressed(int key);
    void onKeyReleased(int key);
    void pressButtonByKey(int key);
    const Target* shownButton() const;
    void pressDirection(int code);
    void pressJump();
    int heldKeyDirection() const;
    void updateJump();
    bool slidingKeepsDirection() const;
    bool hits(const Target& target, engine::Vec2 point) const;
    bool overPad(engine::Vec2 point) const;
    static void vibrate();

    // Every hit one sets jumpCode on a touch down, whatever else the touch presses.
    std::vector<Target> jumpTargets_;
    // Tried in order on a touch down; the first hit sets directionCode.
    std::vector<Target> directionTargets_;
    // The arrows and zones: lifting over one of them ends a held direction.
    std::vector<Target> padTargets_;

    // A key held down and what it pressed.
    struct HeldKey {
        int key;
        int direction;  // JoyNone when it set none
        bool jump;
        bool keepsDirection;  // as a finger lifted off the pad, letting go keeps the direction
    };
    std::vector<HeldKey> heldKeys_;
    int touchDirection_ = JoyNone;  // set by the touch that is down, if any
    bool touchJump_ = false;
    // The last presses since the host's hand-over, held or already let go.
    int pressedDirection_ = JoyNone;
    bool pressedJump_ = false;
};
