#pragma once

#include <memory>

#include "controls/SceneHost.h"
#include "rooms/Kitchen8.h"

// Kitchen 8's host: the shared host in the kitchen layout, with the story's countdown running
// on; back from the table room the rat stands beside the table.
class KitchenScene8 : public RoomHost<Kitchen8> {
  public:
    static const HostSetup kSetup;

    using RoomHost<Kitchen8>::RoomHost;
    static std::unique_ptr<engine::Scene> createScene();

  protected:
    void addFamilyParts() override;
};
