#include "rooms/RatArmatures.h"

engine::Armature* RatArmatures::add(engine::Node& room, const std::string& name, int localDepth,
                                    float scale, bool visible) {
    auto armature = engine::Armature::create(name);
    if (!armature) return nullptr;
    armature->setScale(scale);
    armature->setVisible(visible);
    return room.addChild(std::move(armature), localDepth);
}

void RatArmatures::placeWalkersAndSideJump(engine::Vec2 at, bool includeJump) const {
    for (engine::Armature* a : {armRight, armLeft, armUp, armDown})
        if (a) a->setPosition(at);
    if (includeJump && armJump) armJump->setPosition(at);
}
