#pragma once

#include <vector>

#include "rooms/KitchenPart.h"

namespace engine {
class Armature;
enum class MovementEvent;
}  // namespace engine
class b2Body;

// Mouse traps on the kitchen's floor and worktop: touched, a trap snaps shut on the rat and the
// snap's end costs a life.
class KitchenTraps : public KitchenPart {
  public:
    enum class Spring {
        AtFirstTrap,    // one trap: it snaps where it lies
        BothTogether,   // two traps: touching either snaps both
        AtTouchedTrap,  // the touched trap's picture goes at once and the snap takes its place
    };
    struct Trap {
        const char* body;
        int tag;
    };
    struct Setup {
        std::vector<Trap> traps;
        Spring spring = Spring::AtFirstTrap;
    };

    explicit KitchenTraps(Setup setup) : setup_(std::move(setup)) {}
    static KitchenPartMaker maker(Setup setup);

    std::vector<RequiredName> requiredNames() const override;
    void setUp(KitchenRoom& room, b2dJson& json) override;
    void beginContact(KitchenRoom& room, const BodyTags::Pair& pair, b2Contact*) override;
    bool beforeCore(KitchenRoom& room) override;
    bool holdsRat(const KitchenRoom&) const override { return trapSprung; }
    bool closesPlate(const KitchenRoom&) const override;

    // End of the snap's pass: it stays shut and a life is lost.
    void animationEvenTrap(engine::MovementEvent type);
    void animationEvenTrap1(engine::MovementEvent type);

    engine::Armature* armTrapKill = nullptr;
    engine::Armature* armTrapKill2 = nullptr;  // the second trap's snap (BothTogether)
    bool trapSprung = false;
    bool trapHandled = false;

  private:
    void snap(engine::Armature* armature, b2Body* at);

    KitchenRoom* room_ = nullptr;
    Setup setup_;
    std::vector<b2Body*> bodies_;  // as the traps are listed
};
