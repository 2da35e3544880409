#pragma once

#include <array>
#include <memory>

#include "controls/SceneHost.h"
#include "story/Garden.h"

namespace engine {
class Menu;
class MenuItem;
class Picture;
}  // namespace engine

// The garden's host: the shared host in the lobby layout with the running countdown, plus
// pictures drifting across the sky, a second garden animation in the corner and the grab button.
class GardenScene : public RoomHost<Garden> {
  public:
    static const HostSetup kSetup;

    using RoomHost<Garden>::RoomHost;
    static std::unique_ptr<engine::Scene> createScene();

    // The grab button: picks the rose the rat stands at and shows it at the top of the screen.
    void ImageButton(engine::MenuItem* item);

    std::array<engine::Picture*, 6> driftPictures{};
    engine::Menu* grabMenu = nullptr;
    engine::Picture* pickedRose = nullptr;

  protected:
    void addFamilyParts() override;
    void familyFrame() override;

  private:
    void addDriftPictures();
    void drift();
};
