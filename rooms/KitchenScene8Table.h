#pragma once

#include <memory>

#include "controls/SceneHost.h"
#include "rooms/Kitchen8Table.h"

namespace engine {
class Menu;
class MenuItem;
class Picture;
}  // namespace engine

// The table room's host: the shared host in the kitchen layout with the running countdown, the
// up and down arrows while the rat climbs, and the grab button beside a cheese.
class KitchenScene8Table : public RoomHost<Kitchen8Table> {
  public:
    static const HostSetup kSetup;

    using RoomHost<Kitchen8Table>::RoomHost;
    static std::unique_ptr<engine::Scene> createScene();

    // The grab button: takes the candidate cheese and shows it at the top of the screen.
    void ImageButton(engine::MenuItem* item);

    engine::Menu* pickMenu = nullptr;
    engine::Picture* takenCheese = nullptr;

  protected:
    void addFamilyParts() override;
    void familyFrame() override;
};
