// Level 4's milk carton: knocked over, it spills toward the cat, which laps the milk and sleeps
// on, so the cheese is safe.
#include "engine/Armature.h"
#include "rooms/KitchenCat.h"
#include "rooms/KitchenRoom.h"

namespace {

constexpr float kLyingAngle = 99.0f * b2_pi / 180;
const b2Vec2 kLyingShift{0.3f, 0.3f};

}  // namespace

void KitchenCat::milkStep(KitchenRoom& room) {
    milkStarted = true;
    milkSpilled = true;
    room.hideRatWalkersAndJump();
    arm::hide(room.armClimb);
    arm::hide(armCatSleep);
    hideTrapKill(room);
    if (carton_ && carton_->sprite) carton_->sprite->setVisible(false);
    arm::show(armMilk);
    arm::playLooping(armMilk);
}

void KitchenCat::animationEvenMilk(engine::MovementEvent type) {
    if (type != engine::MovementEvent::LoopComplete) return;
    arm::pause(armMilk);
    arm::hide(armMilk);
    arm::show(armCatSleep);
    layCartonDown();
    arm::show(room_->rat.facingArmature());
}

void KitchenCat::layCartonDown() {
    if (!carton_ || !carton_->sprite) return;
    carton_->sprite->setVisible(true);
    carton_->sprite->setAnchor({0, 0});
    // Kept in the picture's record, so the binding that places the pictures every frame keeps
    // the carton lying where it fell.
    carton_->angle = -kLyingAngle;
    carton_->center += kLyingShift;
    // The spill ends after this frame's placement: laid down now, it never shows standing.
    BasicRUBELayer::placeImage(*carton_);
}
