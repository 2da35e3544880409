#pragma once

#include "rooms/KitchenPart.h"

namespace engine {
class Armature;
}

// Level 7: the female rat waits in a niche at the worktop's far end; the rat touching her there
// asks the dialogue to open (StaticInfo::HideSceneLevel7).
class KitchenFemaleRat : public KitchenPart {
  public:
    static KitchenPartMaker maker();

    std::vector<RequiredName> requiredNames() const override;
    void setUp(KitchenRoom& room, b2dJson& json) override;
    void beginContact(KitchenRoom& room, const BodyTags::Pair& pair, b2Contact* contact) override;
    bool beforeCore(KitchenRoom& room) override;

    engine::Armature* armFemale = nullptr;
    bool femaleMet = false;

  private:
    b2Body* body_ = nullptr;  // "RatFemale"
};
