/*
 * Creates rat armatures as children of the room, which owns them from then on, and moves whichever
 * of the five exist to one point, skipping the rest.
 */
#include "rooms/RatArmatures.h"

engine::Armature* RatArmatures::add(engine::Node& room, const std::string& name, int localDepth,
                                    float scale, bool visible) {
    auto armature = engine::Armature::create(name);
    if (!armature) return nullptr;
    armature->setScale(scale);
    armature->setVisible(visible);
    return room.addChild(std::move(armature), localDepth);
}

void RatArmatures::placeAt(engine::Vec2 at) const {
    for (engine::Armature* a : {armRight, armLeft, armUp, armDown, armJump})
        if (a) a->setPosition(at);
}
