#pragma once

#include <array>
#include <memory>

#include "controls/RoomInput.h"
#include "physics/BasicRUBELayer.h"

namespace engine {
class Armature;
class Picture;
}  // namespace engine

// The table room's contact tags: the floor spot back to kitchen 8 and the two ends of each of
// the three climbing places.
namespace TableTag {
enum : int {
    OnGround = 119,
    GoFirst = 120,
    OnFirst = 121,
    GoSecond = 122,
    OnSecond = 123,
    GoThird = 124,
    OnThird = 125,
};
// The values the cheese sensors carry in their fixture user data: k - 1 added to each.
constexpr int kCheeseLeft = 100;   // "c1.1" .. "c5.1", the left of cheese k
constexpr int kCheeseRight = 105;  // "c1.2" .. "c5.2", the right of cheese k
}  // namespace TableTag

// The level-8 table: the rat walks left and right along its shelves, climbs up and down at
// three places between them and takes one of five cheeses with the host's grab button; back on
// the floor spot with a cheese it returns to kitchen 8.
class Kitchen8Table : public BasicRUBELayer, public RoomInput {
  public:
    static constexpr const char* kFile = "Level1/Kitchen8Table.json";
    static constexpr int kRightCheese = 5;
    static constexpr float kWalk = 7.0f;
    static constexpr float kClimb = 3.0f;
    // The action button is withdrawn once the rat stands this far from a climbing place's x
    // ("GoFirst"'s for places 1 and 3, "GoSecond"'s for place 2) on the side away from it.
    static constexpr float kButtonReach = 2.0f;
    // The host shows the joystick's up and down arrows while the rat climbs.
    static bool showUpDown;

    static std::unique_ptr<Kitchen8Table> create() { return createRoom<Kitchen8Table>(); }

    std::string getFilename() const override { return kFile; }
    engine::Vec2 initialWorldOffset() const override;
    float initialWorldScale() const override;
    void afterLoadProcessing(b2dJson* json) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact*) override {}

    // The grab button: takes the candidate cheese; false when there is none.
    bool setCurrentCheesePick();

    // The ends of the climbing places the rat is at or heading for.
    bool atGoFirst = false, atOnFirst = false;
    bool atGoSecond = false, atOnSecond = false;
    bool atGoThird = false, atOnThird = false;
    // pick[k - 1]: cheese k is the candidate (the rat stands beside it, facing it).
    std::array<bool, 5> pick{};
    bool backToKitchen = false;
    bool returning = false;

    b2Body* ratBody = nullptr;
    engine::Armature* armDown = nullptr;
    engine::Armature* armUp = nullptr;
    engine::Armature* armClimb = nullptr;
    engine::Armature* armRight = nullptr;
    engine::Armature* armLeft = nullptr;
    std::array<engine::Picture*, 5> cheesePictures{};
    std::array<b2Body*, 5> cheeseBodies{};
    engine::Picture* cheeseGlow = nullptr;

  protected:
    void roomUpdate(float dt) override;
    void setImagePositionsFromPhysicsBodies() override;

  private:
    struct Fixtures {
        b2Fixture *firstLower, *firstUpper, *secondLower, *secondUpper, *thirdNiche;
        b2Fixture *ratFixt, *ratOne;
    };

    void climbContact(int tag);
    void cheeseContact(b2Fixture* sensor);
    void returnToKitchen();
    void offerCandidate();
    void actionButton();
    void getOn();
    void climbUp();
    void climbDown();
    void walk(int direction);
    void stand();
    bool onAnyPlace() const;
    void leaveAll(bool* kept);
    void setVelocity(b2Vec2 velocity) { ratBody->SetLinearVelocity(velocity); }

    Fixtures fx_{};
    float goFirstX_ = 0;
    float goSecondX_ = 0;
};
