#pragma once

#include <array>
#include <memory>

#include "controls/RoomInput.h"
#include "physics/BasicRUBELayer.h"
#include "rooms/TopDownRat.h"

namespace engine {
class Armature;
class Picture;
}  // namespace engine

// The garden's contact tags.
namespace GardenTag {
enum : int {
    Yellow = 4,
    Blue = 5,
    Magenta = 6,
    Red = 7,
    Jump = 8,     // the start of the exit slide
    JumpOne = 9,  // the end of the exit slide
};
}  // namespace GardenTag

// The roses in their picking order, as StaticInfo::whichRose numbers them.
enum class Rose : int { None = 0, Yellow = 1, Blue = 2, Magenta = 3, Red = 4 };

// The garden behind the hub: the rat jumps in over the front edge, walks about seen from above,
// picks one of four roses with the host's grab button and slides out through the exit, which
// takes it only once a rose is picked.
class Garden : public BasicRUBELayer, public RoomInput {
  public:
    static constexpr const char* kFile = "Level1/Garden.json";

    static std::unique_ptr<Garden> create() { return createRoom<Garden>(); }

    std::string getFilename() const override { return kFile; }
    engine::Vec2 initialWorldOffset() const override;
    float initialWorldScale() const override;
    void afterLoadProcessing(b2dJson* json) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // The grab button: picks the rose the rat stands at (yellow, blue, magenta, red first);
    // false when it stands at none.
    bool setCurrentRosePick();

    TopDownRat rat;
    bool landedOnce = false;  // until the entry jump has landed only that jump works
    bool hopping = false;     // a straight hop, which sinks back by itself
    // The rat touches the rose, by Rose number - 1.
    std::array<bool, 4> onRose{};
    bool rosePicked = false;
    bool sliding = false;
    bool exitReached = false;
    bool leaving = false;

    b2Fixture* jumpFixture = nullptr;
    b2Fixture* exitFixture = nullptr;
    std::array<engine::Picture*, 4> rosePictures{};
    std::array<engine::Picture*, 4> roseGlows{};
    engine::Picture* gardenUpper = nullptr;
    engine::Armature* decoration = nullptr;

  protected:
    void roomUpdate(float dt) override;
    void setImagePositionsFromPhysicsBodies() override;

  private:
    void leave();
    void slide();
    void offerRose();
    void superviseJump();
    void entryJump();
    void steer();
    void jumpPress();
    void beginArc(int facing, b2Vec2 velocity);
    void showJump(float scaleX);
    void hideWalkers();
    std::array<engine::Armature*, 4> walkers() const;
    void walk();
    void walkWith(engine::Armature* walker, b2Vec2 velocity);
    void stand();
};
