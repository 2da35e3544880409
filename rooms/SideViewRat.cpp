/*
 * Drives the side-view rat as a small phase machine. onContact only records what was touched, in
 * ratPhase and jumpReady; frame later turns that record and the pad code into a velocity and a
 * visible armature. setUp has to come first, because the other steps use the bodies it finds, and
 * placeArmatures last, so the drawing follows the body. Coming from the hub, ratPhase runs from 0
 * to 1 on the action button, to 2 and 3 by sensors, and to 4, the floor, by the frame itself.
 */
#include "rooms/SideViewRat.h"

#include "app/StaticInfo.h"
#include "controls/Joystick.h"
#include "controls/JoystickCodes.h"
#include "physics/b2dJson.h"

void SideViewRat::setUp(engine::Node& room, b2dJson& json, bool lobbyEntry, b2Vec2 lobbyDoor,
                        Hooks hooks) {
    hooks_ = std::move(hooks);
    fromLobby = lobbyEntry;
    const float s = k_.armatureScale;
    arms.armJump = RatArmatures::add(room, "RatJump", k_.jumpDepth, s, true);
    arms.armRight = RatArmatures::add(room, "MovementLeftRight", k_.walkerDepth, s, false);
    arms.armLeft = RatArmatures::add(room, "MovementLeftRight", k_.walkerDepth, s, false);
    for (engine::Armature* walker : {arms.armRight, arms.armLeft}) {
        if (!walker) continue;
        // Playing and then pausing leaves each walker with a movement loaded, so walk only has to
        // resume it.
        walker->play(0, engine::LoopMode::AsAuthored);
        walker->pause();
    }
    // Both walkers use the same animation; the negative horizontal scale makes this one face left.
    arm::setScaleX(arms.armLeft, -s);
    if (fromLobby) {
        arm::hide(arms.armJump);
        arm::show(arms.armLeft);
    } else {
        StaticInfo::isVisibleIam = true;  // the jump button is offered from the start
    }
    // Stays false even where the button is already offered: from the hub, the first press only
    // moves phase 0 to 1, and a pot jump has to wait for Sensor1.
    jumpReady = false;

    ratBody = json.getBodyByName("rat");
    BodyTags::set(ratBody, BodyTags::kRat);
    // The scene must contain a body named "rat", since it is used here without a null check. Fixed
    // rotation keeps collisions from tipping it over.
    ratBody->SetFixedRotation(true);
    if (fromLobby) teleport(lobbyDoor);

    sensorBody = json.getBodyByName("Sensor");
    BodyTags::set(sensorBody, BathroomTag::Sensor);
    BodyTags::set(json.getBodyByName("Sensor1"), BathroomTag::Sensor1);
    BodyTags::set(json.getBodyByName("SensorJump"), BathroomTag::SensorJump);
    BodyTags::set(json.getBodyByName("SensorJump1"), BathroomTag::SensorJump1);
    BodyTags::set(json.getBodyByName("Jump"), BathroomTag::Jump);
    potFixture = json.getFixtureByName("fixturePot");
}

bool SideViewRat::onContact(const BodyTags::Pair& pair) {
    // Touching "Jump" withdraws the jump but leaves ratPhase alone, so the motion under way
    // carries on.
    if (pair.ratWith(BathroomTag::Jump)) {
        StaticInfo::isVisibleIam = false;
        jumpReady = false;
    } else if (pair.ratWith(BathroomTag::Sensor)) {
        ratPhase = 2;
    } else if (pair.ratWith(BathroomTag::Sensor1)) {
        StaticInfo::isVisibleIam = true;
        jumpReady = true;
        ratPhase = 3;
    } else if (pair.ratWith(BathroomTag::SensorJump)) {
        ratPhase = 5;
    } else if (pair.ratWith(BathroomTag::SensorJump1)) {
        ratPhase = 6;
    } else {
        return false;
    }
    return true;
}

void SideViewRat::setVelocity(b2Vec2 velocity) {
    // Box2D wakes the body for a non-zero velocity and ignores static bodies.
    ratBody->SetLinearVelocity(velocity);
}

void SideViewRat::teleport(b2Vec2 position) {
    ratBody->SetTransform(position, 0);
}

void SideViewRat::hideAllArmatures() {
    arm::hide(arms.armLeft);
    arm::hide(arms.armRight);
    arm::hide(arms.armJump);
}

void SideViewRat::jumpInsteadOfWalker(bool turnAround) {
    // Makes repeated calls harmless. Phase 6 calls this every frame, but once the walkers are
    // hidden it returns here, so the jump armature is turned around once instead of flipping each
    // frame.
    if (!arm::visible(arms.armLeft) && !arm::visible(arms.armRight)) return;
    if (turnAround) arm::turnAround(arms.armJump);
    arm::hide(arms.armLeft);
    arm::hide(arms.armRight);
    arm::show(arms.armJump);
}

void SideViewRat::walk(bool right) {
    // The hook runs even when the jump armature shows and the walk below is refused.
    if (right && hooks_.onJoyRight) hooks_.onJoyRight();
    if (arm::visible(arms.armJump)) return;
    engine::Armature* shown = right ? arms.armRight : arms.armLeft;
    arm::hide(right ? arms.armLeft : arms.armRight);
    arm::show(shown);
    arm::resume(shown);
    setVelocity({right ? k_.walkSpeed : -k_.walkSpeed, 0});
}

void SideViewRat::stand() {
    // After a pot jump the pad is usually released; without this return the rat would be stopped
    // in mid-flight.
    if (potJump) return;
    arm::hide(arms.armJump);
    arm::pause(arm::visible(arms.armLeft) ? arms.armLeft : arms.armRight);
    setVelocity({0, 0});
}

// Prepares the jump but sets no velocity. The caller's own copy of the code is still JoyAction, so
// its S2 step applies potLaunch in the same frame, although the joystick has been cleared here.
void SideViewRat::potJumpFromFloor(Joystick* joystick) {
    if (!sensorRemoved && sensorBody) {
        sensorRemoved = true;
        // The launch passes through "Sensor", which would turn it into a drop.
        if (hooks_.destroyBody) hooks_.destroyBody(sensorBody);
        sensorBody = nullptr;
    }
    StaticInfo::isVisibleIam = false;
    if (joystick) joystick->directionCode = JoyNone;  // the held button is let go from now on
    arm::playOnce(arms.armJump);
    // setScale resets both axes, so it must come before the mirroring below, which it would
    // otherwise undo.
    if (arms.armJump) arms.armJump->setScale(k_.armatureScale);
    arm::show(arms.armJump);
    potJump = true;
    arm::setScaleX(arms.armJump, -k_.armatureScale);
    arm::hide(arms.armLeft);
    arm::hide(arms.armRight);
}

void SideViewRat::frame(int directionCode, Joystick* joystick) {
    if (fromLobby)
        fromLobbyFrame(directionCode);
    else
        fromHubFrame(directionCode, joystick);
}

// The three steps run in order on one body, so the last velocity set wins. For example, an action
// press in phase 0 sets phase 1 in S2, and S3 already applies the leap of (24, 14) in that same
// frame.
void SideViewRat::fromHubFrame(int code, Joystick* joystick) {
    // S1: on the floor.
    if (ratPhase == 4) {
        if (code == JoyAction && jumpReady)
            potJumpFromFloor(joystick);
        else if (code == JoyRight || code == JoyLeft)
            walk(code == JoyRight);
        else
            stand();
    }
    // S2: the jump button and holding the rat until its phase moves it.
    if (code == JoyDown) {
        // nothing
    } else if (code == JoyAction) {
        if (jumpReady) {
            jumpInsteadOfWalker(false);
            arm::playOnce(arms.armJump);
            setVelocity(k_.potLaunch);
        }
        if (ratPhase == 0) {
            ratPhase = 1;
            arm::hide(arms.armLeft);
            arm::show(arms.armRight);
            arm::hide(arms.armJump);
        }
    } else if (ratPhase < 4) {
        // Holds the rat against gravity in phase 0. In phases 1 to 3 the zero is replaced in S3
        // before the frame ends.
        setVelocity({0, 0});
    }
    // S3: the phase's own motion.
    switch (ratPhase) {
        case 1:
            // Restarts the one-shot jump whenever it runs out while the leap still lasts.
            if (!arm::playing(arms.armJump)) {
                arm::hide(arms.armRight);
                arm::show(arms.armJump);
                arm::playOnce(arms.armJump);
            }
            setVelocity(k_.leap);
            break;
        case 2:
            setVelocity(k_.drop);
            break;
        case 3:
            if (arm::visible(arms.armJump)) {
                arm::hide(arms.armJump);
                arm::show(arms.armRight);
                arm::pause(arms.armRight);
            }
            // Phase 3 lasts for one frame here: it swaps the jump for the standing walker and
            // hands over to the floor rules of S1.
            ratPhase = 4;
            setVelocity({0, 0});
            break;
        case 5:
            // S3 runs last, so the pad cannot alter this velocity: (-5, 0) after a pot jump, (4,
            // -1) otherwise.
            setVelocity(potJump ? k_.potGlide : k_.slide);
            break;
        default:
            break;
    }
}

// Phase 3 is not turned into 4 on this route; it stays as the mark that the pot jump is allowed.
// Phase 6 is tested first, so the pad is ignored once the rat is on its line into the pot.
void SideViewRat::fromLobbyFrame(int code) {
    if (ratPhase == 6) {
        jumpInsteadOfWalker(true);
        setVelocity(k_.lobbyPotLine);
    } else if (ratPhase == 3 && code == JoyAction) {
        if (hooks_.beforeLobbyPotJump) hooks_.beforeLobbyPotJump();
        jumpInsteadOfWalker(true);
        // The rat rises through the pot's rim.
        if (potFixture) potFixture->SetSensor(true);
        setVelocity(k_.lobbyPotRise);
        // Keeps stand from cancelling the rise when the button is released.
        potJump = true;
    } else if (code == JoyRight || code == JoyLeft) {
        walk(code == JoyRight);
    } else {
        stand();
    }
}

void SideViewRat::placeArmatures() const {
    const b2Vec2& p = ratBody->GetPosition();
    arms.placeAt({p.x, p.y});
}
