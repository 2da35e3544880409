#pragma once

#include <array>
#include <memory>

#include "physics/BasicRUBELayer.h"

namespace engine {
class Armature;
class Label;
class MenuItem;
class Picture;
}  // namespace engine

// The house map over the hub: the house floor by floor, a mark on every completed level, the
// level numbers and a small idle rat where the hub's view is. It reads the progress flags and the
// page from MapHome (app/MapHome.h), which stay there so that rooms can set them without knowing
// the map. The hub shows it, fades it out and removes it; the map only fades itself in.
class MapHomeLayer : public BasicRUBELayer {
  public:
    static constexpr const char* kSceneFile = "Level1/GreenMap.json";
    static constexpr float kFadeSeconds = 2.0f;

    static std::unique_ptr<MapHomeLayer> create() { return createRoom<MapHomeLayer>(); }

    std::string getFilename() const override { return kSceneFile; }
    engine::Vec2 initialWorldOffset() const override;
    float initialWorldScale() const override;
    void afterLoadProcessing(b2dJson* json) override;

    // The back button: asks the hub to fade the map out and remove it.
    void mapButton(engine::MenuItem* item);

    // Where the marker stands for a hub screen (1 .. 7), in map units.
    static b2Vec2 markerSpot(int page);

    // Everything the map shows hangs from this node, which the hub fades: the map's pictures are
    // the layer's own children, so it is the layer itself.
    engine::Node* mapNode = nullptr;
    // Level 1 .. 8 (index 0 unused).
    std::array<engine::Picture*, 9> levelPictures{};
    std::array<engine::Label*, 9> levelLabels{};
    engine::Armature* ratMarker = nullptr;
    engine::MenuItem* backItem = nullptr;

  protected:
    // A still picture: the world never moves.
    void stepWorld() override {}
    void setImagePositionsFromPhysicsBodies() override;

  private:
    void addBackButton();
    void addMarker();
    void addLabels();
};
