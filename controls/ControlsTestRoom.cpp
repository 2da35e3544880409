// A bare room with the lobby joystick and the HUD, for trying the controls by hand and for
// screenshots: `nibblewick --scene ControlsTestRoom`.

#include <string>

#include "app/GameSound.h"
#include "app/StaticInfo.h"
#include "controls/GUILayer.h"
#include "controls/Joystick.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/SceneRegistry.h"

namespace {

constexpr engine::Color4 kFloorColour{176, 142, 104, 255};
constexpr int kCountdownSeconds = 70;

class ControlsTestRoom : public engine::ColorLayer {
  public:
    ControlsTestRoom() : engine::ColorLayer(kFloorColour) { setFillsScreen(true); }

    bool init() {
        engine::Engine& e = engine::Engine::instance();
        auto pad = Joystick::create();
        if (!pad) return false;
        pad->init(Joystick::kLobby);
        pad->setGlobalDepth(20);
        pad->setPosition(e.visibleOrigin().x + pad->contentSize().width * 0.5f, 200);
        joystick_ = addChild(std::move(pad));

        auto codes = engine::Label::create("", "avqest.ttf", 22, engine::TextAlign::Center);
        codes->setPosition(e.visibleOrigin().x + e.visibleSize().width * 0.5f,
                           e.visibleOrigin().y + e.visibleSize().height * 0.72f);
        codes->setColor({255, 244, 214});
        codes_ = addChild(std::move(codes));

        auto hud = GUILayer::create();
        if (!hud) return false;
        hud->setAnchor({0, 0});
        addChild(std::move(hud))->SetTimer(kCountdownSeconds);
        scheduleUpdate();
        return true;
    }

    // What a scene host does every frame: show the codes, apply the pause.
    void update(float) override {
        codes_->setText("direction " + std::to_string(joystick_->directionCode) + "   jump " +
                        std::to_string(joystick_->jumpCode));
        engine::Engine& e = engine::Engine::instance();
        if (StaticInfo::isPause) {
            joystick_->setVisible(false);
            GameSound::pauseAll();
            e.pause();
            return;
        }
        e.resume();
        GameSound::resumeAll();
        joystick_->setVisible(true);
    }

  private:
    Joystick* joystick_ = nullptr;
    engine::Label* codes_ = nullptr;
};

std::unique_ptr<engine::Scene> createScene() {
    auto room = std::make_unique<ControlsTestRoom>();
    if (!room->init()) return nullptr;
    auto scene = engine::Scene::holding(std::move(room));
    scene->setName("ControlsTestRoom");
    return scene;
}

engine::SceneRegistration registration("ControlsTestRoom", &createScene);

}  // namespace
