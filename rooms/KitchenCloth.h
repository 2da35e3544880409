#pragma once

#include <box2d/box2d.h>

#include "rooms/KitchenPart.h"

namespace engine {
class Armature;
}

// The cloth hanging from the cupboard above the worktop (levels 5 and 6): the rat climbs it to
// the cupboard, where the host offers the grab button; the opened cupboard plays the cat a
// lullaby, and only then is the cheese safe.
class KitchenCloth : public KitchenPart {
  public:
    struct Setup {
        // Level 6: riding the pole up also takes the action button away.
        bool poleRideHidesButton = false;
    };
    // The cloth's travel window: it stops rising at this upper limit and sinking at this lower.
    static constexpr float kTop = 9.96153f;
    static constexpr float kBottom = -1.0f;
    static constexpr float kUpSpeed = 5.0f;
    static constexpr float kDownSpeed = -3.0f;
    // The heights of the cloth's end at which the rat gets off, and where it is put.
    static constexpr float kBottomLow = 2.0f, kBottomHigh = 3.0f;
    static constexpr float kTopLow = 12.4f, kTopHigh = 12.5533f;
    static const b2Vec2 kOffAtBottom;
    static const b2Vec2 kOffAtTop;

    explicit KitchenCloth(Setup setup) : setup_(setup) {}
    static KitchenPartMaker maker(Setup setup);

    std::vector<RequiredName> requiredNames() const override;
    void setUp(KitchenRoom& room, b2dJson& json) override;
    void beginContact(KitchenRoom& room, const BodyTags::Pair& pair, b2Contact*) override;
    void endContact(KitchenRoom& room, const BodyTags::Pair& pair) override;
    void afterCamera(KitchenRoom& room) override;
    bool holdsRat(const KitchenRoom&) const override;
    bool cheeseSafe(const KitchenRoom&) const override { return cupboardOpen; }
    bool afterCheese(KitchenRoom& room) override;
    bool ownsAction(const KitchenRoom&) const override { return clothTouch || onClothTop; }
    void takeAction(KitchenRoom& room) override;
    bool refusedMove(KitchenRoom& room, int directionCode) override;
    void placeArmatures(KitchenRoom& room) override;

    // The grab button was pressed: the cupboard opens and its lullaby starts.
    void donowCd();

    engine::Armature* armClimb2 = nullptr;
    engine::Armature* armCupboard1 = nullptr;
    engine::Armature* armCupboard2 = nullptr;
    b2PrismaticJoint* clothJoint = nullptr;
    b2Body* bodyCircle = nullptr;
    b2Fixture* fixture0Sensor = nullptr;

    bool clothTouch = false;
    bool onClothTop = false;
    bool grabOffered = false;  // read by the host
    bool cupboardOpen = false;

  private:
    void climb(KitchenRoom& room);
    void descend(KitchenRoom& room);
    bool getOff(KitchenRoom& room, b2Vec2 at, float lower, float upper, bool onTop);

    Setup setup_;
};
