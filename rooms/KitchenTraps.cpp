/*
 * Springs a kitchen's mouse traps and takes a life for it. Contact only raises trapSprung and,
 * with AtTouchedTrap, hides the touched picture; a later beforeCore hides the rat and plays the
 * snap at the trap's body, and the end of the animation's pass pauses it and calls loseLife.
 * Neither trapSprung nor trapHandled is cleared here, so a trap springs once in the part's life.
 * setUp has to run first, because it fills room_, bodies_ and the armatures that the later steps
 * use.
 */
#include "rooms/KitchenTraps.h"

#include <string>

#include "engine/Armature.h"
#include "physics/b2dJson.h"
#include "rooms/KitchenRoom.h"
#include "rooms/KitchenTags.h"

namespace {

constexpr int kOrder = 1;
constexpr float kScale = 0.022f;

// The picture of the trap tagged `tag`: "trap1" for the first, "trap2" for the second, ...
std::string pictureOf(int tag) {
    // Tags count up from KitchenTag::Trap, which is 20, so tag 22 gives 22 - 20 + 1 = 3 and the
    // name "trap3".
    return "trap" + std::to_string(tag - KitchenTag::Trap + 1);
}

void hidePicture(KitchenRoom& room, const std::string& name) {
    if (auto* info = room.imageInfoNamed(name); info && info->sprite)
        info->sprite->setVisible(false);
}

// A missing picture counts as not hidden, so it can't be mistaken for the touched trap's.
bool pictureHidden(const KitchenRoom& room, const std::string& name) {
    auto* info = room.imageInfoNamed(name);
    return info && info->sprite && !info->sprite->isVisible();
}

}  // namespace

KitchenPartMaker KitchenTraps::maker(Setup setup) {
    // The lambda holds its own copy of the setup and can run after the caller's is gone.
    // Trap::body is a bare pointer, though, so the names must outlive the part, as string literals
    // do.
    return [setup] { return std::make_unique<KitchenTraps>(setup); };
}

std::vector<RequiredName> KitchenTraps::requiredNames() const {
    std::vector<RequiredName> names;
    for (const Trap& trap : setup_.traps) names.push_back(requireBody(trap.body, b2_staticBody));
    // The snap stands where a picture was hidden, so each trap has its picture.
    if (setup_.spring == Spring::AtTouchedTrap)
        for (const Trap& trap : setup_.traps) names.push_back(requireImage(pictureOf(trap.tag)));
    if (setup_.spring == Spring::BothTogether)
        for (const char* picture : {"trap1", "trap2"}) names.push_back(requireImage(picture));
    return names;
}

void KitchenTraps::setUp(KitchenRoom& room, b2dJson& json) {
    room_ = &room;
    // One entry is pushed per trap, because beforeCore pairs bodies_[i] with setup_.traps[i].
    for (const Trap& trap : setup_.traps) {
        bodies_.push_back(json.getBodyByName(trap.body));
        BodyTags::set(bodies_.back(), trap.tag);
    }
    const auto build = [this, &room](void (KitchenTraps::*handler)(engine::MovementEvent)) {
        engine::Armature* a = RatArmatures::add(room, "TrapKill", kOrder, kScale, false);
        if (a)
            a->setMovementHandler([this, handler](engine::Armature*, engine::MovementEvent type,
                                                  const std::string&) { (this->*handler)(type); });
        return a;
    };
    if (setup_.spring == Spring::BothTogether)
        armTrapKill2 = build(&KitchenTraps::animationEvenTrap1);
    armTrapKill = build(&KitchenTraps::animationEvenTrap);
}

void KitchenTraps::beginContact(KitchenRoom& room, const BodyTags::Pair& pair, b2Contact*) {
    for (const Trap& trap : setup_.traps) {
        if (!pair.ratWith(trap.tag)) continue;
        trapSprung = true;
        if (setup_.spring == Spring::AtTouchedTrap) hidePicture(room, pictureOf(trap.tag));
    }
}

bool KitchenTraps::closesPlate(const KitchenRoom&) const {
    // A rat in a trap reaches no cheese.
    return setup_.spring == Spring::AtTouchedTrap && arm::visible(armTrapKill);
}

bool KitchenTraps::beforeCore(KitchenRoom& room) {
    // trapSprung stays up, so trapHandled is what keeps the snap from restarting on the next
    // frame.
    if (!trapSprung || trapHandled) return false;
    room.hideRatWalkersAndJump();
    arm::hide(room.armClimb);
    trapHandled = true;
    switch (setup_.spring) {
        case Spring::AtFirstTrap:
            snap(armTrapKill, bodies_.front());
            break;
        case Spring::BothTogether:
            hidePicture(room, "trap1");
            hidePicture(room, "trap2");
            snap(armTrapKill2, bodies_[1]);
            snap(armTrapKill, bodies_[0]);
            break;
        case Spring::AtTouchedTrap:
            // The picture hidden in beginContact marks the touched trap. If two were hidden before
            // this runs, the one listed first gets the single armature.
            for (size_t i = 0; i < setup_.traps.size(); ++i) {
                if (!pictureHidden(room, pictureOf(setup_.traps[i].tag))) continue;
                snap(armTrapKill, bodies_[i]);
                break;
            }
            break;
    }
    return false;
}

void KitchenTraps::snap(engine::Armature* armature, b2Body* at) {
    if (!armature || !at) return;
    armature->setPosition(at->GetPosition().x, at->GetPosition().y);
    arm::playLooping(armature);
    arm::show(armature);
}

void KitchenTraps::animationEvenTrap(engine::MovementEvent type) {
    // Pausing at the first LoopComplete keeps a further pass from costing another life.
    if (type != engine::MovementEvent::LoopComplete) return;
    arm::pause(armTrapKill);
    room_->loseLife();
}

void KitchenTraps::animationEvenTrap1(engine::MovementEvent type) {
    if (type != engine::MovementEvent::LoopComplete) return;
    arm::pause(armTrapKill2);
    // Both snaps end together; the room takes one life for the one mishap.
    room_->loseLife();
}
