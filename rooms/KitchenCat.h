#pragma once

#include <box2d/box2d.h>

#include "physics/BasicRUBELayer.h"
#include "rooms/KitchenPart.h"

namespace engine {
class Armature;
enum class MovementEvent;
}  // namespace engine

// The cat asleep below the plate: the tomato knocked off the worktop wakes it, and a cheese eaten
// while it is not yet safe draws the rat down to it; either way the cat catches the rat. In
// level 4 the milk carton knocked over first keeps the cat busy (the cheese is safe then).
class KitchenCat : public KitchenPart {
  public:
    struct Setup {
        const char* sleeps = nullptr;  // the cat's armatures
        const char* kills = nullptr;
        const char* milk = nullptr;  // the milk carton's armature; null: no milk in this kitchen
        // Level 6: the catch waits while the table trip shows, and the trip while the rat eats.
        bool waitsForTrip = false;
    };
    // Where the drag toward the cat ends, and how fast it goes.
    static constexpr float kDragEndY = -3.00933f;
    static constexpr float kDragX = 34.6584f;
    static constexpr float kDragStepX = 0.1f;
    static constexpr float kDragStepY = 0.07f;

    explicit KitchenCat(Setup setup) : setup_(setup) {}
    static KitchenPartMaker maker(Setup setup);

    std::vector<RequiredName> requiredNames() const override;
    void setUp(KitchenRoom& room, b2dJson& json) override;
    void picturesBound(KitchenRoom& room) override;
    void beginContact(KitchenRoom& room, const BodyTags::Pair& pair, b2Contact* contact) override;
    bool beforeCore(KitchenRoom& room) override;
    bool holdsRat(const KitchenRoom&) const override;
    bool holdsTrip(const KitchenRoom& room) const override;
    bool cheeseSafe(const KitchenRoom&) const override { return !setup_.milk || milkSpilled; }
    bool afterEating(KitchenRoom& room) override;

    void animationEvenTomato(engine::MovementEvent type);
    void animationEvencatKilling(engine::MovementEvent type);
    void animationEvenMilk(engine::MovementEvent type);

    engine::Armature* armTomato = nullptr;
    engine::Armature* armCatSleep = nullptr;
    engine::Armature* armCatKill = nullptr;
    engine::Armature* armMilk = nullptr;

    bool tomatoHit = false;
    bool tomatoStarted = false;
    bool catKillTrigger = false;
    bool catKillStarted = false;
    int catKillMovement = 0;  // 0 after the tomato, 1 after the drag
    bool ratCaught = false;
    bool catLifeTaken = false;
    bool milkHit = false;
    bool milkStarted = false;
    bool milkSpilled = false;
    bool dragToCat = false;

  private:
    void dragStep(KitchenRoom& room);
    void milkStep(KitchenRoom& room);
    void tomatoStep();
    void catchStep(KitchenRoom& room);
    void hideTrapKill(KitchenRoom& room);
    // KitchenMilk.cpp: the carton lies on its side where it fell.
    void layCartonDown();

    Setup setup_;
    KitchenRoom* room_ = nullptr;
    BasicRUBELayer::RUBEImageInfo* carton_ = nullptr;  // "image3"
};
