#pragma once

#include <memory>

#include "controls/SceneHost.h"
#include "rooms/LobbyRoom.h"

namespace engine {
class Label;
class Menu;
class Picture;
}  // namespace engine

// A lobby with the eight-direction joystick and the HUD on the shared host, set up by its
// level's table.
using LobbyHost = RoomHost<LobbyRoom>;

// The level-7 lobby's host: tapping the wall picture opens a full-screen overlay, and the first
// crossing of the middle shows a hint that turns into its answer.
class WallPictureLobbyHost : public LobbyHost {
  public:
    using LobbyHost::LobbyHost;

    // The overlay was tapped: it closes.
    void menuCloseCallback();
    // The hint's second half: the answer, a little higher.
    void changeText();
    // The hint's end.
    void menuHidecalbnac();

    engine::Menu* overlayMenu = nullptr;
    bool overlayShown = false;
    engine::Label* hintLabel = nullptr;
    engine::Picture* hintPicture = nullptr;
    bool hintShown = false;

  protected:
    void addFamilyParts() override;
    void familyFrame() override;
    bool joystickMayShow() const override { return !overlayShown; }

  private:
    void addOverlay();
    void addHint();
    void startHint();
};

// Null outside levels 1 to 8 or when the room cannot be built.
std::unique_ptr<engine::Scene> lobbyScene(int level);
