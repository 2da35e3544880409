#pragma once

#include "rooms/KitchenHost.h"

namespace engine {
class Menu;
class MenuItem;
}  // namespace engine
class KitchenCloth;

// The host of kitchens 5 and 6: the kitchen's host with the grab button, offered while the rat
// stands on the cloth's top by the cupboard, usable once a visit.
class KitchenGrabHost : public KitchenHost {
  public:
    using KitchenHost::KitchenHost;

    // The grab button's action.
    void GrabButton(engine::MenuItem* item);

    engine::Menu* grabMenu = nullptr;
    bool grabUsed = false;

  protected:
    void addFamilyParts() override;
    void familyFrame() override;

  private:
    KitchenCloth* cloth() const;
};
