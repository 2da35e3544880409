#pragma once

#include <memory>
#include <string>

#include "controls/RoomInput.h"
#include "physics/BasicRUBELayer.h"
#include "rooms/KitchenTags.h"
#include "rooms/TopDownRat.h"

namespace engine {
class Armature;
}

// Kitchen 8's bodies: the kitchens' doorway, here straight back into bathroom 8, and the table
// that opens the table room (the rat is BodyTags::kRat).
namespace Kitchen8Tag {
enum : int {
    DoorWay = KitchenTag::DoorWay,
    TableGo = 119  // "bodyTableGo"
};
}  // namespace Kitchen8Tag

// The level-8 kitchen: a kitchen floor with no pole, worktop or plate. The rat walks and jumps
// as in the other kitchens; the table opens the table room, where the cheeses are, and the
// doorway leads straight back into bathroom 8.
class Kitchen8 : public BasicRUBELayer, public RoomInput {
  public:
    static constexpr const char* kFile = "Level1/kitchenLevel8.json";
    // Beside the table, facing left, when the rat comes back from the table room.
    static const b2Vec2 kFromTable;
    static constexpr float kCameraRight = 90;
    // Hops with the jump and up or down held.
    static constexpr float kHopUp = 3;
    static constexpr float kHopDown = 2;

    Kitchen8();
    static std::unique_ptr<Kitchen8> create() { return createRoom<Kitchen8>(); }

    std::string getFilename() const override { return kFile; }
    engine::Vec2 initialWorldOffset() const override;
    float initialWorldScale() const override;
    void afterLoadProcessing(b2dJson* json) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact*) override {}

    // Puts the rat beside the table, facing left (back from the table room).
    void placeBesideTable();

    TopDownRat rat;
    engine::Armature* armTrip = nullptr;  // built as in every kitchen; nothing here shows it
    bool tableGoTouch = false;
    bool tableLeaving = false;
    bool doorReached = false;
    bool leaving = false;

  protected:
    void roomUpdate(float dt) override;
    void setImagePositionsFromPhysicsBodies() override;

  private:
    void goToTable();
    void checkDoorway();
    void moveCamera();
    void move();

    b2Fixture* ratFixt_ = nullptr;
    b2Fixture* ratOne_ = nullptr;
    b2Fixture* ratOne2_ = nullptr;
};
