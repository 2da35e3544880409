#include "rooms/KitchenFemaleRat.h"

#include <string>

#include "app/StaticInfo.h"
#include "engine/Armature.h"
#include "engine/ArmatureStore.h"
#include "physics/b2dJson.h"
#include "rooms/KitchenRoom.h"
#include "rooms/KitchenTags.h"

namespace {

constexpr const char* kArmature = "FemaleRatStands";
constexpr int kOrder = 4;
constexpr float kScale = 0.016f;
// She stands with her feet on the niche's floor, facing the rat that comes from the left.
const b2Vec2 kFeet{0.4f, -0.9f};

}  // namespace

KitchenPartMaker KitchenFemaleRat::maker() {
    return [] { return std::make_unique<KitchenFemaleRat>(); };
}

std::vector<RequiredName> KitchenFemaleRat::requiredNames() const {
    return {requireBody("RatFemale", b2_staticBody), requireFixture("RatF", "RatFemale")};
}

void KitchenFemaleRat::setUp(KitchenRoom& room, b2dJson& json) {
    body_ = json.getBodyByName("RatFemale");
    BodyTags::set(body_, KitchenTag::FemaleRat);
    // Her shape is on the worktop: it comes and goes with the worktop's set.
    if (b2Fixture* shape = json.getFixtureByName("RatF")) room.worktopSet.push_back(shape);
    // Whichever scene hosts this kitchen, she comes with it.
    const std::string file = std::string("Movement/") + kArmature + ".ExportJson";
    auto& store = engine::ArmatureStore::instance();
    if (!store.hasFile(file)) store.addArmatureFile(file);
    armFemale = RatArmatures::add(room, kArmature, kOrder, kScale, true);
    if (!armFemale || !body_) return;
    arm::turnAround(armFemale);
    armFemale->play(0, engine::LoopMode::AsAuthored);
    const b2Vec2 p = body_->GetPosition() + kFeet;
    armFemale->setPosition(p.x, p.y);
}

void KitchenFemaleRat::beginContact(KitchenRoom& room, const BodyTags::Pair& pair,
                                    b2Contact* contact) {
    if (pair.ratWith(KitchenTag::FemaleRat) && !room.onLowerLevel && room.ratSolidIn(contact))
        femaleMet = true;
}

bool KitchenFemaleRat::beforeCore(KitchenRoom&) {
    if (femaleMet && !StaticInfo::HideSceneLevel7) {
        StaticInfo::HideSceneLevel7 = true;
        femaleMet = false;
    }
    return false;
}
