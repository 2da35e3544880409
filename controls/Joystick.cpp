/*
 * Turns touches and keys into a direction code and a jump code for the room to read. create only
 * loads the texture; init must follow it to build one layout's controls, list them as press
 * targets and start listening. Fingers and held keys are remembered separately, so when one lets
 * go the code can fall back on the other. Each press is also latched until takeFrameCodes collects
 * it.
 */
#include "controls/Joystick.h"

#include <algorithm>

#include "app/GameSound.h"
#include "app/StaticInfo.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace {

constexpr const char* kTag = "Joystick";
constexpr float kPadDepth = 20;
constexpr float kControlDepth = 22;
constexpr int kPadLocalDepth = 12;

// How far outside its picture a press still counts: arrows are forgiving, zones and the action
// button less so, and the kitchen jump button not at all.
constexpr float kArrowMargin = 10;
constexpr float kZoneMargin = 5;
constexpr float kActionMargin = 5;
constexpr float kJumpMargin = 0;

// addControl gives null for a picture that cannot be loaded. This and place accept null, so the
// layout code needs no checks of its own.
engine::Size sizeOf(const engine::Node* node) {
    return node ? node->contentSize() : engine::Size{};
}

void place(engine::Node* node, float x, float y) {
    if (node) node->setPosition(x, y);
}

int directionForKey(int key) {
    switch (key) {
        case engine::keys::Left:
            return JoyLeft;
        case engine::keys::Right:
            return JoyRight;
        case engine::keys::Up:
            return JoyUp;
        case engine::keys::Down:
            return JoyDown;
        default:
            return JoyNone;
    }
}

}  // namespace

std::unique_ptr<Joystick> Joystick::create() {
    auto joystick = std::make_unique<Joystick>();
    if (!joystick->setTexture("nbw.png")) return nullptr;
    joystick->setScale(1.0f);
    return joystick;
}

void Joystick::init(int layout) {
    layoutKind = layout;
    basePad = addChild(engine::Picture::create("nbw.png"), kPadLocalDepth);
    // addArrows reads the pad's size without a null check, so it runs only when the pad exists.
    if (basePad) {
        engine::Size own = contentSize();
        basePad->setPosition(own.width * 0.5f, own.height * 0.5f);
        addArrows();
    }

    switch (layout) {
        case kKitchen:
            jumpButton = addControl(this, "jump.png", {}, 0);
            actionButton = addControl(this, "food.png", {}, 0);
            // The food button starts hidden and takes no presses until setStickVisible shows it.
            if (actionButton) actionButton->setVisible(false);
            addZones();
            break;
        case kBathroom:
            // In this layout and the lobby the action button carries the jump picture;
            // buildTargets decides which code it gives.
            actionButton = addControl(this, "jump.png", {}, 0);
            setVisibleUpDown(false);
            break;
        case kLobby:
            actionButton = addControl(this, "jump.png", {}, 0);
            addZones();
            break;
        case kLeftRight:
            setVisibleUpDown(false);
            break;
        default:
            break;
    }

    placeButtons();
    directionCode = JoyNone;
    setGlobalDepth(kPadDepth);
    if (basePad) basePad->setGlobalDepth(kPadDepth);
    // The targets copy the control pointers, so every control must have been created by now.
    buildTargets();
    listen();
}

// Runs again on each resize, because the positions depend on the visible width: at 1100 wide, the
// first kitchen button stands at x 1000 and the second at about 846.
void Joystick::placeButtons() {
    const float visibleWidth = engine::Engine::instance().visibleSize().width;
    if (layoutKind == kKitchen) {
        place(jumpButton, visibleWidth / 1.1f, 70);
        place(actionButton, visibleWidth / 1.3f, 120);
    } else {
        place(actionButton, visibleWidth / 1.1f, 80);
    }
}

// Half an arrow's own size keeps it flush with the pad's edge: on a pad 200 wide with arrows 40
// wide, the right one is centred at 180 and the left one at 20.
void Joystick::addArrows() {
    engine::Size pad = basePad->contentSize();
    rightArrow = addControl(basePad, "arrow.png", {}, 90);
    leftArrow = addControl(basePad, "arrow.png", {}, -90);
    upArrow = addControl(basePad, "arrow.png", {}, 0);
    downArrow = addControl(basePad, "arrow.png", {}, 180);
    place(rightArrow, pad.width - sizeOf(rightArrow).width * 0.5f, pad.height * 0.5f);
    place(leftArrow, sizeOf(leftArrow).width * 0.5f, pad.height * 0.5f);
    place(upArrow, pad.width * 0.5f, pad.height - sizeOf(upArrow).height * 0.5f);
    place(downArrow, pad.width * 0.5f, sizeOf(downArrow).height * 0.5f);
}

// Adds the four diagonal areas between the arrows. The upper pair sits one full picture height
// below the pad's top and the lower pair one above its bottom: y 160 and 40 for a pad of 200 and
// pictures of 40.
void Joystick::addZones() {
    if (!basePad) return;
    engine::Size pad = basePad->contentSize();
    upLeftZone = addControl(basePad, "arrow.png", {}, -175);
    upRightZone = addControl(basePad, "arrow.png", {}, 175);
    downLeftZone = addControl(basePad, "arrow.png", {}, -25);
    downRightZone = addControl(basePad, "arrow.png", {}, 25);
    place(upLeftZone, sizeOf(leftArrow).width * 0.5f, pad.height - sizeOf(upLeftZone).height);
    place(upRightZone, pad.width - sizeOf(upRightZone).width * 0.5f,
          pad.height - sizeOf(upLeftZone).height);
    place(downLeftZone, sizeOf(leftArrow).width * 0.5f, sizeOf(downLeftZone).height);
    place(downRightZone, pad.width - sizeOf(upRightZone).width * 0.5f,
          sizeOf(downRightZone).height);
    // Opacity 0 makes the zones unseen but leaves them in place for hits, which works from their
    // size and position.
    for (engine::Picture* zone : {upLeftZone, upRightZone, downLeftZone, downRightZone})
        if (zone) zone->setOpacity(0);
}

// The parent takes ownership and the returned pointer only refers to the child; it is null when
// the picture fails to load.
engine::Picture* Joystick::addControl(engine::Node* parent, const char* file, engine::Vec2 at,
                                      float rotation) {
    auto control = engine::Picture::create(file);
    if (!control) return nullptr;
    control->setPosition(at);
    control->setRotation(rotation);
    control->setGlobalDepth(kControlDepth);
    return parent->addChild(std::move(control));
}

// The order of directionTargets_ is a rule, since onTouchDown takes the first hit. Zones go in
// before arrows, so a press where the two overlap gives the diagonal.
void Joystick::buildTargets() {
    auto add = [](std::vector<Target>& list, engine::Picture* control, int code, float margin,
                  bool onlyWhenShown = false, bool playsJump = false) {
        // Controls that failed to load are left out here, which lets hits use target.control
        // without a null check.
        if (control) list.push_back({control, code, margin, onlyWhenShown, playsJump});
    };
    std::vector<Target> zones;
    add(zones, upLeftZone, JoyUpLeft, kZoneMargin);
    add(zones, upRightZone, JoyUpRight, kZoneMargin);
    add(zones, downLeftZone, JoyDownLeft, kZoneMargin);
    add(zones, downRightZone, JoyDownRight, kZoneMargin);
    std::vector<Target> arrows;
    add(arrows, rightArrow, JoyRight, kArrowMargin);
    add(arrows, leftArrow, JoyLeft, kArrowMargin);
    add(arrows, upArrow, JoyUp, kArrowMargin);
    add(arrows, downArrow, JoyDown, kArrowMargin);

    // This list holds arrows and zones but no buttons; overPad uses it to tell whether a finger
    // was lifted over the pad.
    padTargets_ = arrows;
    padTargets_.insert(padTargets_.end(), zones.begin(), zones.end());

    auto append = [this](const std::vector<Target>& more) {
        directionTargets_.insert(directionTargets_.end(), more.begin(), more.end());
    };
    switch (layoutKind) {
        case kKitchen:
            // Jump buttons have their own list, so one touch can set the jump code without taking
            // the place of a direction.
            add(jumpTargets_, jumpButton, JoyJump, kJumpMargin, true);
            append(zones);
            add(directionTargets_, actionButton, JoyAction, kActionMargin, true);
            append(arrows);
            break;
        case kBathroom:
            // Up and down are on the pad but never register here.
            add(directionTargets_, actionButton, JoyAction, kActionMargin, true, true);
            add(directionTargets_, rightArrow, JoyRight, kArrowMargin);
            add(directionTargets_, leftArrow, JoyLeft, kArrowMargin);
            break;
        case kLobby:
            // The same button that gives JoyAction in the bathroom gives JoyJump in the lobby.
            add(jumpTargets_, actionButton, JoyJump, kActionMargin, true);
            append(zones);
            append(arrows);
            break;
        default:
            append(arrows);
            break;
    }
}

void Joystick::listen() {
    engine::TouchListener touches;
    touches.began = [this](const engine::Touch& touch) { return onTouchDown(touch); };
    touches.ended = [this](const engine::Touch& touch) { onTouchUp(touch); };
    // A cancelled touch is handled as a lifted finger, so a jump does not stay pressed when the
    // system takes the touch away.
    touches.cancelled = [this](const engine::Touch& touch) { onTouchUp(touch); };
    touches.swallow = false;  // the HUD's buttons still hear the touch
    addTouchListener(touches);

    engine::KeyListener keys;
    keys.pressed = [this](int key) { onKeyPressed(key); };
    keys.released = [this](int key) { onKeyReleased(key); };
    addKeyListener(keys);
    addResizeListener([this] { placeButtons(); });
}

bool Joystick::onTouchDown(const engine::Touch& touch) {
    // Hosts hide the whole pad while paused or in a dialogue: a pad nobody sees is not pressed.
    if (!isShownOnScreen()) return false;
    for (const Target& target : jumpTargets_) {
        if (!hits(target, touch.location)) continue;
        touchJump_ = true;
        pressJump();
        vibrate();
        playJump();
    }
    // Unlike the jump loop above, this one stops at the first hit, so a touch sets a single
    // direction.
    for (const Target& target : directionTargets_) {
        if (!hits(target, touch.location)) continue;
        touchDirection_ = target.code;
        pressDirection(target.code);
        vibrate();
        if (target.playsJump) playJump();
        break;
    }
    LOG_DEBUG(kTag, "%i--%i", jumpCode, directionCode);
    return true;
}

void Joystick::onTouchUp(const engine::Touch& touch) {
    touchJump_ = false;
    touchDirection_ = JoyNone;
    // touchJump_ must be cleared before this call, which works out the jump code from it. A jump
    // key still held keeps the code set.
    updateJump();
    // On the eight-way pads a finger that slid off the pad keeps walking the rat; otherwise the
    // direction goes back to what a held key says.
    if (!slidingKeepsDirection() || overPad(touch.location)) directionCode = heldKeyDirection();
}

void Joystick::onKeyPressed(int key) {
    // Repeated press events for a key that is already down are dropped, so holding a key counts as
    // one press.
    bool alreadyHeld = std::any_of(heldKeys_.begin(), heldKeys_.end(),
                                   [key](const HeldKey& h) { return h.key == key; });
    if (alreadyHeld) return;
    int direction = directionForKey(key);
    if (direction != JoyNone) {
        heldKeys_.push_back({key, direction, false, false});
        pressDirection(direction);
        return;
    }
    LOG_DEBUG(kTag, "Key with keycode %d pressed", key);
    if (engine::keys::isAction(key)) {
        pressButtonByKey(key);
    } else if (key != engine::keys::Back && key != engine::keys::Backspace) {
        // The back keys pause the game instead.
        heldKeys_.push_back({key, JoyNone, true, false});
        pressJump();
    }
}

void Joystick::pressButtonByKey(int key) {
    // As a finger would: a button counts only while the player can see it.
    const Target* button = isShownOnScreen() ? shownButton() : nullptr;
    // The key is not recorded in this case, so its release will find no entry and change nothing.
    if (!button) return;
    bool jumps = button->code == JoyJump;
    // A jump button stores no direction, so its release leaves the direction code alone. With the
    // last flag set, as in the kitchen, JoyAction stays after release, just as when a finger is
    // lifted from the button, which is not part of the pad.
    heldKeys_.push_back({key, jumps ? JoyNone : button->code, jumps, slidingKeepsDirection()});
    if (jumps)
        pressJump();
    else
        pressDirection(button->code);
    vibrate();
    if (jumps || button->playsJump) playJump();
}

// onlyWhenShown doubles as the mark of a button, since arrows and zones are listed without it. The
// result points into a target list, so it holds only while that list is unchanged.
const Joystick::Target* Joystick::shownButton() const {
    // The eat button while it shows, else the jump button (the action button in the bathroom and
    // the lobby).
    for (const auto* list : {&directionTargets_, &jumpTargets_})
        for (const Target& target : *list)
            if (target.onlyWhenShown && target.control->isVisible()) return &target;
    return nullptr;
}

void Joystick::onKeyReleased(int key) {
    LOG_DEBUG(kTag, "Key with keycode %d released", key);
    auto held = std::find_if(heldKeys_.begin(), heldKeys_.end(),
                             [key](const HeldKey& h) { return h.key == key; });
    if (held == heldKeys_.end()) return;  // pressed before this pad was there, or while hidden
    // The entry is copied because erase invalidates the iterator, and it is erased before
    // updateJump so the released key no longer counts as held.
    HeldKey released = *held;
    heldKeys_.erase(held);
    updateJump();
    if (released.direction == JoyNone || released.keepsDirection) return;
    int stillHeld = heldKeyDirection();
    // With Left held and then Right pressed, letting Right go returns to Left; letting Left go as
    // well returns to the finger's direction, if there is one.
    directionCode = stillHeld != JoyNone ? stillHeld : touchDirection_;
}

// directionCode is the live state that a release can clear; pressedDirection_ keeps the press
// until the next takeFrameCodes.
void Joystick::pressDirection(int code) {
    directionCode = code;
    pressedDirection_ = code;
}

void Joystick::pressJump() {
    jumpCode = JoyJump;
    pressedJump_ = true;
}

// Keys are appended as they are pressed, so searching from the back finds the newest one still
// held.
int Joystick::heldKeyDirection() const {
    for (auto held = heldKeys_.rbegin(); held != heldKeys_.rend(); ++held)
        if (held->direction != JoyNone) return held->direction;
    return JoyNone;
}

// Jump stays on while either a finger or at least one jump key holds it.
void Joystick::updateJump() {
    bool held = touchJump_ || std::any_of(heldKeys_.begin(), heldKeys_.end(),
                                          [](const HeldKey& h) { return h.jump; });
    jumpCode = held ? JoyJump : JoyNone;
}

bool Joystick::slidingKeepsDirection() const {
    return layoutKind == kKitchen || layoutKind == kLobby;
}

// Meant for one call per frame, as it empties the latches. A tap on Left that starts and ends
// between two frames leaves directionCode at JoyNone, yet is still returned once as JoyLeft. Of
// several directions pressed in between, the last one wins.
Joystick::FrameCodes Joystick::takeFrameCodes() {
    FrameCodes codes{pressedDirection_ != JoyNone ? pressedDirection_ : directionCode,
                     pressedJump_ ? JoyJump : jumpCode};
    pressedDirection_ = JoyNone;
    pressedJump_ = false;
    return codes;
}

// The point is moved into the control's own space, so rotated arrows are tested along their own
// sides. A 40 by 40 arrow with a margin of 10 accepts from -10 to 50 on both axes.
bool Joystick::hits(const Target& target, engine::Vec2 point) const {
    if (target.onlyWhenShown && !target.control->isVisible()) return false;
    engine::Size size = target.control->contentSize();
    engine::Rect picture{0, 0, size.width, size.height};
    return picture.grown(target.margin).contains(target.control->convertToNodeSpace(point));
}

// The press margins apply here too, so a finger lifted just outside an arrow still counts as over
// the pad.
bool Joystick::overPad(engine::Vec2 point) const {
    for (const Target& target : padTargets_)
        if (hits(target, point)) return true;
    return false;
}

void Joystick::vibrate() {
    engine::device::vibrate(StaticInfo::vibrateValButton);
}

// Showing the button also makes it pressable, since its target counts only while visible; hiding
// it turns it off for fingers and the action key alike.
void Joystick::setStickVisible() {
    if (actionButton) actionButton->setVisible(true);
}

void Joystick::setStickInVisible() {
    if (actionButton) actionButton->setVisible(false);
}

// Any value but 0 turns the button upside down.
void Joystick::setRotated(int turned) {
    if (actionButton) actionButton->setRotation(turned ? 180 : 0);
}

void Joystick::setVisibleUpDown(bool visible) {
    if (upArrow) upArrow->setVisible(visible);
    if (downArrow) downArrow->setVisible(visible);
}

// Only the kitchen layout creates this button. Once hidden it takes no touches, and the action key
// passes over it.
void Joystick::setJumpHide() {
    if (jumpButton) jumpButton->setVisible(false);
}

void Joystick::playJump() {
    GameSound::playEffect(StaticInfo::Jump);
}
