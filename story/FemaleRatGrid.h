#pragma once

#include <box2d/box2d.h>

#include <array>
#include <memory>
#include <vector>

#include "physics/BasicRUBELayer.h"
#include "story/HubScreenPixels.h"
#include "story/HubTables.h"

namespace engine {
class Armature;
}

// The rat and Zovarivu glide together through the hub's pipes, from the top middle screen left
// to the level-7 opening, and the hub follows. The ride holds the direction to the left and
// takes no input.
// The hub's tags are written here too; only the rat, the six screen edges and "Level7" act.
class FemaleRatGrid : public BasicRUBELayer {
  public:
    static constexpr const char* kFile = "Level1/GridPipesFemale.json";
    static constexpr int kScreens = hubpixels::kScreens;
    // The rat's velocity: the start burst for one step, then the glide every frame, and the
    // screen burst for the one step after each switch of the view.
    static const b2Vec2 kStartBurst;
    static const b2Vec2 kGlide;
    static const b2Vec2 kScreenBurst;

    static std::unique_ptr<FemaleRatGrid> create() { return createRoom<FemaleRatGrid>(); }

    std::string getFilename() const override { return kFile; }
    engine::Vec2 initialWorldOffset() const override { return {416, 296}; }
    float initialWorldScale() const override;
    void afterLoadProcessing(b2dJson* json) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact*) override {}

    b2Body* ratBody = nullptr;
    // Pictures by their "whichLevel", screens 1 .. 7 (index 0 unused).
    hubpixels::Screens screenImages;
    int screenSensor = -1;
    bool screenSwitched = false;
    bool entering = false;
    int directionCode = -1;
    engine::Armature* pairRight = nullptr;
    engine::Armature* pairLeft = nullptr;
    engine::Armature* pairUp = nullptr;
    engine::Armature* pairDown = nullptr;

  protected:
    void roomUpdate(float dt) override;
    void setImagePositionsFromPhysicsBodies() override;
    void imageBound(RUBEImageInfo& record) override;

  private:
    void addArmatures();
    void tagBodies(const b2dJson& json);
    void sortScreens(const b2dJson& json);
    void startOnScreen6();
    void showScreen(int screen, bool shown);
    float firstPictureWidth(int screen) const;
    bool switchView();
    void glide(b2Vec2 velocity);
};
