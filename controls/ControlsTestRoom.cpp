// A bare room with the lobby joystick and the HUD on the shared host, for trying the controls by
// hand and for screenshots: `nibblewick --scene ControlsTestRoom`.

#include <string>

#include "controls/Joystick.h"
#include "controls/RoomInput.h"
#include "controls/SceneHost.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/SceneRegistry.h"

namespace {

constexpr engine::Color4 kFloorColour{176, 142, 104, 255};

const HostSetup kSetup{.sceneName = "ControlsTestRoom",
                       .joystickLayout = Joystick::kLobby,
                       .joystickY = 200,
                       .countdown = {.kind = CountdownPlan::Kind::Fixed, .seconds = 70},
                       .jumpPulse = true};

// Shows the codes the joystick gives, as the host hands them over.
class ControlsTestRoom : public engine::ColorLayer, public RoomInput {
  public:
    ControlsTestRoom() : engine::ColorLayer(kFloorColour) { setFillsScreen(true); }

    static std::unique_ptr<engine::Node> create() {
        auto room = std::make_unique<ControlsTestRoom>();
        const engine::Engine& e = engine::Engine::instance();
        auto codes = engine::Label::create("", "avqest.ttf", 22, engine::TextAlign::Center);
        codes->setPosition(e.visibleOrigin().x + e.visibleSize().width * 0.5f,
                           e.visibleOrigin().y + e.visibleSize().height * 0.72f);
        codes->setColor({255, 244, 214});
        room->codes_ = room->addChild(std::move(codes));
        room->scheduleUpdate();
        return room;
    }

    void update(float) override {
        if (!joystick) return;
        codes_->setText("direction " + std::to_string(joystick->directionCode) + "   jump " +
                        std::to_string(joystick->jumpCode));
    }

  private:
    engine::Label* codes_ = nullptr;
};

engine::SceneRegistration registration(kSetup.sceneName, [] {
    return SceneHost::createScene(kSetup, &ControlsTestRoom::create);
});

}  // namespace
