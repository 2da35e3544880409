#pragma once

#include <box2d/box2d.h>

#include <array>
#include <memory>
#include <vector>

#include "physics/BasicRUBELayer.h"

namespace engine {
class Armature;
}

// The opening ride's tags: the six carriers, the two screen sensors and the house's door.
namespace OpeningRideTag {
enum : int {
    Rat0 = 1,
    Rat1 = 2,
    Rat2 = 3,
    Rat3 = 4,
    Rat4 = 5,
    Rat5 = 6,
    Screen2 = 7,
    Screen1 = 8,
    GotoHome = 9,
};
}  // namespace OpeningRideTag

// The first scene of a new game: the rat rides the pipes on its own, carried from slider to
// slider by one of two routes drawn at random, while the view jumps between two screens; at the
// end of the pipes the rat's house follows. It takes no input.
class RatHome : public BasicRUBELayer {
  public:
    static constexpr const char* kFile = "Level1/GridPipesAutomatic.json";
    static constexpr int kSliders = 6;
    static constexpr int kScreens = 7;

    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<RatHome> create() { return createRoom<RatHome>(); }

    std::string getFilename() const override { return kFile; }
    engine::Vec2 initialWorldOffset() const override { return {416, 296}; }
    float initialWorldScale() const override;
    void afterLoadProcessing(b2dJson* json) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // The rat is drawn by exactly one of these at a time.
    enum class Walker { Right, Left, Grid, Down };
    void showOnly(Walker walker);

    std::array<b2PrismaticJoint*, kSliders> sliders{};  // "joint0" .. "joint5"
    b2PrismaticJoint* currentSlider = nullptr;
    b2Vec2 ratPosition{0, 0};
    engine::Armature* armRight = nullptr;
    engine::Armature* armLeft = nullptr;
    engine::Armature* armGrid = nullptr;
    engine::Armature* armDown = nullptr;
    // Pictures by their "whichLevel", screens 1 .. 7 (index 0 unused).
    std::array<std::vector<RUBEImageInfo*>, kScreens + 1> screenImages;
    int screenSensor = -1;
    bool screenSwitched = false;
    bool reachedHome = false;
    bool sceneChangeStarted = false;

  protected:
    void roomUpdate(float dt) override;
    void setImagePositionsFromPhysicsBodies() override;

  private:
    void addWalkers();
    void sortScreens(const b2dJson& json);
    void chooseRoute();
    void startSlider(int index, Walker shown);
    void showScreen(int screen, bool shown);
    void switchView();
    engine::Armature* walker(Walker which) const;
};
