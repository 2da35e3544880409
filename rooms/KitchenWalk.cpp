// The last step of the kitchen's frame: the walk of the held direction, or, on the pole, its
// lift going up or down, or standing still.
#include "controls/JoystickCodes.h"
#include "engine/Armature.h"
#include "rooms/KitchenRoom.h"

// True while something else holds the rat: the climb, jump, trip or cheese armature is on show, or
// a part such as the traps claims it. belowTerm adds the moment after the pole, when the rat has
// arrived below and touches the floor; that lasts until idle() clears arrivedBelow. jumpingTerm
// adds rat.jumping.
bool KitchenRoom::walkRefused(bool belowTerm, bool jumpingTerm) const {
    return arm::visible(armClimb) || arm::visible(rat.arms.armJump) || arm::visible(armTrip) ||
           arm::visible(armCheese) || (belowTerm && arrivedBelow && onSurface) ||
           (jumpingTerm && rat.jumping) || partsHoldRat();
}

// A Box2D sensor reports contacts but blocks nothing, so clearing the flag makes the fixture
// collide again.
void KitchenRoom::makeSolid(std::initializer_list<b2Fixture*> fixtures) {
    for (b2Fixture* f : fixtures) f->SetSensor(false);
}

// A refused direction returns without setting a velocity, so the rat keeps the one it had. For up
// and down a refusal may still become a ride on the pole.
void KitchenRoom::walkOrRide() {
    const RatArmatures& a = rat.arms;
    const RatFixtures& f = ratFixtures_;
    const auto walk = [&](engine::Armature* walker, b2Vec2 velocity) {
        for (engine::Armature* other : {a.armDown, a.armUp, a.armRight, a.armLeft})
            if (other != walker) arm::hide(other);
        arm::show(walker);
        arm::resume(walker);
        makeSolid({f.ratFixt, f.ratOne});
        rat.setVelocity(velocity);
    };
    switch (directionCode) {
        case JoyLeft:
            if (walkRefused(true, true)) return;
            walk(a.armLeft, {-kWalk, 0});
            rat.facing = TopDownRat::kLeft;
            return;
        case JoyRight:
            // Walking right leads off the slide's end, so it is allowed there.
            if (walkRefused(false, true)) return;
            walk(a.armRight, {kWalk, 0});
            rat.facing = TopDownRat::kRight;
            return;
        case JoyUpLeft:
        case JoyDownLeft:
            if (walkRefused(true, true)) return;
            // The diagonals borrow the sideways walker and leave rat.facing as it was.
            walk(a.armLeft, {-kWalk, directionCode == JoyUpLeft ? kDiagonalRise : -kDiagonalRise});
            return;
        case JoyUpRight:
        case JoyDownRight:
            if (walkRefused(true, true)) return;
            walk(a.armRight, {kWalk, directionCode == JoyUpRight ? kDiagonalRise : -kDiagonalRise});
            return;
        case JoyUp:
            if (walkRefused(true, true) || slideRight) {
                // The parts are asked first, so one that takes the press keeps the pole from
                // moving.
                if (!partsTakeRefused(JoyUp) && arm::visible(armClimb)) poleUp();
                return;
            }
            arm::resume(a.armUp);
            arm::hide(a.armDown);
            arm::hide(a.armRight);
            // Straight after arriving upstairs the rat only turns until it is on the worktop.
            if (upWalkLocked) {
                arm::show(a.armRight);
                return;
            }
            arm::show(a.armUp);
            arm::hide(a.armLeft);
            makeSolid({f.ratFixt, f.ratOne2, f.ratOne});
            rat.setVelocity({0, kWalk});
            rat.facing = TopDownRat::kUp;
            return;
        case JoyDown:
            // rat.jumping alone does not refuse the walk down, but a visible armJump still does.
            if (walkRefused(true, false)) {
                if (!partsTakeRefused(JoyDown) && arm::visible(armClimb)) poleDown();
                return;
            }
            if (!slideLeft) {
                arm::show(a.armDown);
                arm::hide(a.armLeft);
            }
            arm::resume(a.armDown);
            arm::hide(a.armRight);
            arm::hide(a.armUp);
            makeSolid({f.ratFixt});
            if (onLowerLevel) makeSolid({f.ratOne2});
            // ratOne stops blocking on the way down; the other walks and idle()'s arrival branches
            // make it solid again.
            f.ratOne->SetSensor(true);
            rat.setVelocity({0, slideLeft ? 0 : -kWalk});
            if (!slideLeft) rat.facing = TopDownRat::kDown;
            return;
        default:
            idle();
    }
}

// Raises the lift by shifting the joint's limits. With the upper limit at 1.0 the window becomes
// 0.8 to 1.1, and on the next frame 0.9 to 1.2. Once another 0.1 would reach kPoleTop, only the
// motor speed is set and the window stays.
void KitchenRoom::poleUp() {
    liftJoint->SetMotorSpeed(kPoleUpSpeed);
    const float upper = liftJoint->GetUpperLimit();
    if (upper + 0.1f >= kPoleTop) return;
    liftJoint->EnableMotor(true);
    arm::show(armClimb);
    hideRatWalkersAndJump();
    onLowerLevel = false;
    upperFixed_->SetSensor(true);
    // The travel window moves up 0.1 a frame while up is held.
    liftJoint->SetLimits(upper - 0.2f, upper + 0.1f);
}

// Down moves the window half as fast as up: a lower limit of 1.0 gives 0.95 to 1.1, then 0.9 to
// 1.05. It stays put once the lower limit is within 0.1 of kPoleBottom.
void KitchenRoom::poleDown() {
    hideRatWalkersAndJump();
    liftJoint->SetMotorSpeed(kPoleDownSpeed);
    const float lower = liftJoint->GetLowerLimit();
    if (lower - 0.1f > kPoleBottom) liftJoint->SetLimits(lower - 0.05f, lower + 0.1f);
}

void KitchenRoom::idle() {
    const RatArmatures& a = rat.arms;
    const RatFixtures& f = ratFixtures_;
    // Pausing, not hiding, leaves the last walker standing on show.
    for (engine::Armature* walker : {a.armDown, a.armUp, a.armLeft, a.armRight}) arm::pause(walker);
    if (!arrivedOnTop && arrivedBelow) {
        // Not on the floor yet: the velocity is left alone, so the rat can go on moving until it
        // touches the surface.
        if (!onSurface) return;
        // Off the pole and standing on the floor: the floor level is back.
        fixture6Sensor_->SetSensor(true);
        onLowerLevel = true;
        rat.setVelocity({0, 0});
        makeSolid({f.ratFixt, f.ratOne, f.ratOne2});
        arrivedBelow = false;
        arm::show(a.armLeft);
        arm::hide(a.armDown);
        arm::hide(a.armUp);
        arm::hide(a.armRight);
    } else if (!arrivedOnTop) {
        // Zeroing the velocity during a jump would stop the rat in mid-air.
        if (!arm::visible(a.armJump)) rat.setVelocity({0, 0});
    } else if (climbFromAbove) {
        rat.setVelocity({0, 0});
        climbFromAbove = false;
        makeSolid({f.ratFixt, f.ratOne, f.ratOne2});
        // With arrivedOnTop cleared, the next idle frame takes one of the branches above.
        arrivedOnTop = false;
    } else {
        rat.setVelocity({0, 0});
    }
}
