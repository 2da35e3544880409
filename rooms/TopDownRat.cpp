#include "rooms/TopDownRat.h"

#include <cmath>

#include "controls/JoystickCodes.h"
#include "physics/b2dJson.h"
#include "rooms/BodyTags.h"

namespace {
constexpr float kRoundingSlack = 1e-4f;
}  // namespace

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
        arms.armJump->setMovementHandler([this](engine::Armature*, engine::MovementEvent type,
                                                const std::string&) { onJumpEvent(type); });
    }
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

void TopDownRat::superviseJump(int directionCode) {
    if (!jumping) return;
    b2Vec2 p = ratBody->GetPosition();
    if (jumpDescending) {
        setVelocity({ratBody->GetLinearVelocity().x, 0});
        float dx = directionCode == JoyNone ? 0 : (facing == kLeft ? -k_.sideStep : k_.sideStep);
        teleport({p.x + dx, p.y - k_.descentStep});
    }
    float y = ratBody->GetPosition().y;
    if (y >= jumpStartY + k_.arcHeight) {
        jumpDescending = true;
    } else if (y <= jumpStartY) {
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
        jumpDescending = true;
    }
    prevRatY = ratBody->GetPosition().y;
}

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

void TopDownRat::move(int code, int jumpCode) {
    const bool busy = jumping || arm::visible(arms.armJump);
    if (jumpCode == JoyJump) {
        const float s = k_.jumpScale;
        switch (code) {
            case JoyNone: {
                if (busy) return;
                beginArc();
                const std::pair<engine::Armature*, int> walkers[] = {{arms.armRight, kRight},
                                                                     {arms.armLeft, kLeft},
                                                                     {arms.armUp, kUp},
                                                                     {arms.armDown, kDown}};
                for (const auto& [walker, face] : walkers) {
                    if (!arm::visible(walker)) continue;
                    facing = face;
                    arm::hide(walker);
                    setVelocity({0, k_.straightJump});
                    arm::setScaleX(arms.armJump, face == kRight || face == kUp ? s : -s);
                    break;
                }
                return;
            }
            case JoyLeft:
            case JoyUpLeft:
            case JoyDownLeft:
                if (busy) return;
                beginArc();
                facing = kLeft;
                hideWalkers();
                setVelocity({-k_.sideJump.x, k_.sideJump.y});
                arm::setScaleX(arms.armJump, -s);
                return;
            case JoyRight:
            case JoyUpRight:
            case JoyDownRight:
                if (busy) return;
                beginArc();
                facing = kRight;
                hideWalkers();
                setVelocity(k_.sideJump);
                arm::setScaleX(arms.armJump, s);
                return;
            case JoyUp:
            case JoyDown: {
                if (busy) return;
                // A hop without an arc; its first completed loop ends it.
                bool up = code == JoyUp;
                arm::show(arms.armJump);
                arm::playLooping(arms.armJump);
                if (arms.armJump) arms.armJump->setSpeedScale(k_.jumpSpeedScale);
                facing = up ? kUp : kDown;
                hideWalkers();
                setVelocity({0, up ? k_.hopSpeed : -k_.hopSpeed});
                arm::setScaleX(arms.armJump, up ? s : -s);
                return;
            }
            default:
                break;  // handled as a walk below
        }
    }
    const float v = k_.walkSpeed, rise = k_.diagonalRise;
    switch (code) {
        case JoyLeft:
        case JoyRight:
        case JoyUp:
        case JoyDown:
        case JoyUpLeft:
        case JoyUpRight:
        case JoyDownLeft:
        case JoyDownRight:
            break;
        default:
            if (arm::visible(arms.armJump)) return;
            for (engine::Armature* a : {arms.armRight, arms.armLeft, arms.armUp, arms.armDown})
                arm::pause(a);
            setVelocity({0, 0});
            return;
    }
    if (busy) return;
    switch (code) {
        case JoyLeft:
            facing = kLeft;
            walkWith(arms.armLeft, {-v, 0});
            break;
        case JoyRight:
            facing = kRight;
            walkWith(arms.armRight, {v, 0});
            break;
        case JoyUp:
            facing = kUp;
            walkWith(arms.armUp, {0, v});
            break;
        case JoyDown:
            facing = kDown;
            walkWith(arms.armDown, {0, -v});
            break;
        case JoyUpLeft:
            walkWith(arms.armLeft, {-v, rise});
            break;
        case JoyUpRight:
            walkWith(arms.armRight, {v, rise});
            break;
        case JoyDownLeft:
            walkWith(arms.armLeft, {-v, -rise});
            break;
        case JoyDownRight:
            walkWith(arms.armRight, {v, -rise});
            break;
        default:
            break;
    }
}

void TopDownRat::onJumpEvent(engine::MovementEvent type) {
    if (type != engine::MovementEvent::LoopComplete || jumping) return;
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
    if (facing == kRight || facing == kUp)
        arms.armJump->setPosition(p.x - k_.jumpOffset, p.y);
    else if (facing == kLeft || facing == kDown)
        arms.armJump->setPosition(p.x + k_.jumpOffset, p.y);
}
