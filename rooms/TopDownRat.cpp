/*
 * Moves the top-down rat from pad codes and fakes its jumps. Each frame superviseJump comes first,
 * then move, then placeArmatures, all after setUp has found the body. There are two kinds of jump:
 * an arc sets jumping and is ended by superviseJump when the height is back at jumpStartY, while a
 * hop leaves jumping false and is ended by onJumpEvent when its animation completes a loop. While
 * either shows, move starts no walk and no second jump.
 */
#include "rooms/TopDownRat.h"

#include <cmath>
#include <utility>

#include "controls/JoystickCodes.h"
#include "physics/b2dJson.h"
#include "rooms/BodyTags.h"

namespace {

// A straight jump at 6 units/s rises 0.1 in a 1/60 s step, exactly stallBand. If rounding makes
// that 0.09995, it is still above the limit of 0.0999 and does not count as a stall.
constexpr float kRoundingSlack = 1e-4f;

// What each walking direction does: the walker it shows, the facing it sets (a diagonal keeps
// the last straight one), and its sideways and up-down parts (-1, 0 or 1).
struct Direction {
    int code;
    engine::Armature* RatArmatures::*walker;
    int facing;
    int across;
    int up;
};

constexpr Direction kDirections[] = {
    {JoyLeft, &RatArmatures::armLeft, TopDownRat::kLeft, -1, 0},
    {JoyRight, &RatArmatures::armRight, TopDownRat::kRight, 1, 0},
    {JoyUp, &RatArmatures::armUp, TopDownRat::kUp, 0, 1},
    {JoyDown, &RatArmatures::armDown, TopDownRat::kDown, 0, -1},
    {JoyUpLeft, &RatArmatures::armLeft, TopDownRat::kNone, -1, 1},
    {JoyUpRight, &RatArmatures::armRight, TopDownRat::kNone, 1, 1},
    {JoyDownLeft, &RatArmatures::armLeft, TopDownRat::kNone, -1, -1},
    {JoyDownRight, &RatArmatures::armRight, TopDownRat::kNone, 1, -1},
};

// Null stands for every code that is not a walking direction; move relies on this to tell walking
// from standing.
const Direction* directionOf(int code) {
    for (const Direction& d : kDirections)
        if (d.code == code) return &d;
    return nullptr;
}

}  // namespace

bool isWalkDirection(int directionCode) {
    return directionOf(directionCode) != nullptr;
}

void TopDownRat::setUp(engine::Node& room, b2dJson& json) {
    auto add = [&room, this](const char* name, float scale, bool visible) {
        engine::Armature* a = RatArmatures::add(room, name, 1, scale, visible);
        if (a) a->setGlobalDepth(k_.globalDepth);
        return a;
    };
    arms.armDown = add("MouseMoveHouseDown", k_.upDownScale, false);
    arms.armUp = add("HouseUpMoveRat", k_.upDownScale, false);
    arms.armRight = add("MovementLeftRight", k_.walkerScale, true);
    arms.armLeft = add("MovementLeftRight", k_.walkerScale, false);
    arms.armJump = add("RatJump", k_.jumpScale, false);
    for (engine::Armature* walker : {arms.armDown, arms.armUp, arms.armRight, arms.armLeft})
        if (walker) walker->play(0, engine::LoopMode::AsAuthored);
    arm::setScaleX(arms.armLeft, -k_.walkerScale);
    if (arms.armJump) {
        arms.armJump->setSpeedScale(k_.jumpSpeedScale);
        // The handler keeps this object's address, so the object must not be copied or moved to
        // another place while the jump armature can still send events.
        arms.armJump->setMovementHandler([this](engine::Armature*, engine::MovementEvent type,
                                                const std::string&) { onJumpEvent(type); });
    }
    // Only the walker that shows at the start is held still; the hidden ones run on until stand
    // pauses all four.
    arm::pause(arms.armRight);

    ratBody = json.getBodyByName("rat");
    BodyTags::set(ratBody, BodyTags::kRat);
    ratBody->SetFixedRotation(true);
}

engine::Armature* TopDownRat::facingArmature() const {
    switch (facing) {
        case kLeft:
            return arms.armLeft;
        case kUp:
            return arms.armUp;
        case kDown:
            return arms.armDown;
        default:
            return arms.armRight;
    }
}

// Works on height alone. With about 2 units to come down, 0.06 a frame takes some 34 frames, and
// the rat may land up to one step below its start.
void TopDownRat::superviseJump(int directionCode) {
    if (!jumping) return;
    b2Vec2 p = ratBody->GetPosition();
    if (jumpDescending) {
        // The teleports do the descent, so the upward speed is removed; the sideways speed of a
        // side jump is kept.
        setVelocity({ratBody->GetLinearVelocity().x, 0});
        // The step follows facing, not the held code: left when facing left, right for any other
        // facing.
        float dx = directionCode == JoyNone ? 0 : (facing == kLeft ? -k_.sideStep : k_.sideStep);
        teleport({p.x + dx, p.y - k_.descentStep});
    }
    // Read again because the teleport above may have moved the body, leaving p out of date.
    float y = ratBody->GetPosition().y;
    if (y >= jumpStartY + k_.arcHeight) {
        jumpDescending = true;
    } else if (y <= jumpStartY) {
        // Also reached if the rat has not risen at all since beginArc, so a jump blocked from the
        // start ends at once.
        setVelocity({0, 0});
        jumping = false;
        jumpDescending = false;
        arm::hide(arms.armJump);
        arm::show(facingArmature());
    } else if (directionCode == JoyNone) {
        // Stalled against something: start coming down. A free straight rise moves exactly one
        // band a frame, which must not count, whatever the rounding of the positions.
        if (std::fabs(y - prevRatY) < k_.stallBand - kRoundingSlack) jumpDescending = true;
    } else if (y == prevRatY) {
        // With a direction held, only an unchanged height counts as a stall. A side jump climbs 3
        // units/s, or 0.05 in a 1/60 s step, which the 0.1 band would take for one. Letting go of
        // the pad during a side jump therefore starts the descent early.
        jumpDescending = true;
    }
    prevRatY = ratBody->GetPosition().y;
}

// Sets no velocity; the caller does that. The start height is taken before the rat moves, since
// superviseJump measures both the turn and the landing from it.
void TopDownRat::beginArc() {
    jumping = true;
    jumpStartY = ratBody->GetPosition().y;
    arm::show(arms.armJump);
    arm::playLooping(arms.armJump);
    if (arms.armJump) arms.armJump->setSpeedScale(k_.jumpSpeedScale);
}

void TopDownRat::hideWalkers() {
    // The jump takes the walker's place, whichever walker was showing: a press of a direction
    // and the jump in the same frame must not leave two rats drawn.
    for (engine::Armature* a : {arms.armRight, arms.armLeft, arms.armUp, arms.armDown})
        arm::hide(a);
}

void TopDownRat::walkWith(engine::Armature* walker, b2Vec2 velocity) {
    for (engine::Armature* a : {arms.armRight, arms.armLeft, arms.armUp, arms.armDown})
        if (a != walker) arm::hide(a);
    arm::show(walker);
    arm::resume(walker);
    setVelocity(velocity);
}

void TopDownRat::jumpStraight() {
    beginArc();
    const std::pair<engine::Armature*, int> walkers[] = {
        {arms.armRight, kRight}, {arms.armLeft, kLeft}, {arms.armUp, kUp}, {arms.armDown, kDown}};
    for (const auto& [walker, face] : walkers) {
        if (!arm::visible(walker)) continue;
        // Facing is taken from the visible walker because a diagonal does not update it: after
        // JoyUp and then JoyUpLeft, facing is still kUp while armLeft shows, and the jump has to
        // face left.
        facing = face;
        arm::hide(walker);
        setVelocity({0, k_.straightJump});
        arm::setScaleX(arms.armJump, face == kRight || face == kUp ? k_.jumpScale : -k_.jumpScale);
        return;
    }
}

// Any sideways part decides the jump and up is then ignored, so JoyDownLeft gives the same (-3, 3)
// arc as JoyUpLeft. JoyDown alone gives a hop at (0, -1) with the armature mirrored.
void TopDownRat::jumpTowards(int across, int up) {
    if (across != 0) {
        beginArc();
        facing = across < 0 ? kLeft : kRight;
        setVelocity({across * k_.sideJump.x, k_.sideJump.y});
    } else {
        // A hop without an arc; its first completed loop ends it.
        arm::show(arms.armJump);
        arm::playLooping(arms.armJump);
        if (arms.armJump) arms.armJump->setSpeedScale(k_.jumpSpeedScale);
        facing = up > 0 ? kUp : kDown;
        setVelocity({0, up * k_.hopSpeed});
    }
    hideWalkers();
    arm::setScaleX(arms.armJump, (across != 0 ? across : up) * k_.jumpScale);
}

void TopDownRat::stand() {
    // Leaves the velocity alone during a jump, so releasing the pad does not stop an arc or a hop.
    if (arm::visible(arms.armJump)) return;
    for (engine::Armature* a : {arms.armRight, arms.armLeft, arms.armUp, arms.armDown})
        arm::pause(a);
    setVelocity({0, 0});
}

void TopDownRat::move(int code, int jumpCode) {
    const Direction* direction = directionOf(code);
    // The flag covers arcs and the visible armature covers hops, which never set the flag.
    const bool busy = jumping || arm::visible(arms.armJump);
    if (jumpCode == JoyJump && (direction || code == JoyNone)) {
        if (busy) return;
        if (direction)
            jumpTowards(direction->across, direction->up);
        else
            jumpStraight();
        return;
    }
    if (!direction) {
        stand();
        return;
    }
    if (busy) return;
    if (direction->facing != kNone) facing = direction->facing;
    // JoyUpRight gives (3.5, 2), while JoyUp gives the full (0, 3.5).
    const float rise = direction->across != 0 ? k_.diagonalRise : k_.walkSpeed;
    walkWith(arms.*(direction->walker), {direction->across * k_.walkSpeed, direction->up * rise});
}

void TopDownRat::onJumpEvent(engine::MovementEvent type) {
    if (type != engine::MovementEvent::LoopComplete) return;
    if (k_.pauseJumpEveryLoop) arm::pause(arms.armJump);
    // An arc outlasts its animation loops and is ended by superviseJump, so only a hop goes on to
    // the lines below. The hop's speed is left for the next move to replace.
    if (jumping) return;
    arm::pause(arms.armJump);
    arm::hide(arms.armJump);
    arm::show(facingArmature());
}

void TopDownRat::placeArmatures() const {
    b2Vec2 p = ratBody->GetPosition();
    for (engine::Armature* a : {arms.armLeft, arms.armRight})
        if (a) a->setPosition(p.x, p.y);
    if (arms.armUp) arms.armUp->setPosition(p.x + k_.upOffset.x, p.y + k_.upOffset.y);
    if (arms.armDown) arms.armDown->setPosition(p.x + k_.downOffset.x, p.y + k_.downOffset.y);
    if (!arms.armJump) return;
    // With facing at 10, for instance, no branch would apply; both kinds of jump set one of the
    // four facings. At p.x 10 and facing right, the jump is drawn at 9.2.
    if (facing == kRight || facing == kUp)
        arms.armJump->setPosition(p.x - k_.jumpOffset, p.y);
    else if (facing == kLeft || facing == kDown)
        arms.armJump->setPosition(p.x + k_.jumpOffset, p.y);
}
