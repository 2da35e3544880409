/*
 * Assembles a playable scene from a setup row and a room maker, then drives it frame by frame.
 * Entry registers animations and music first, then adds the room, the joystick and the HUD, and
 * calls the family hook last. A frame passes the joystick's codes to the room, updates the action
 * button, runs the family's hook and finally applies the pause from StaticInfo::isPause. The room
 * is reached through its RoomInput side, and a room without one simply gets no codes.
 */
#include "controls/SceneHost.h"

#include <string>

#include "app/GameSound.h"
#include "app/StaticInfo.h"
#include "controls/GUILayer.h"
#include "controls/Joystick.h"
#include "controls/RoomInput.h"
#include "engine/ArmatureStore.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Menu.h"

// The setup is kept by reference, so the row must outlive the host. The base class is built before
// setup_, which is why its colour is chosen from the parameter.
SceneHost::SceneHost(const HostSetup& setup)
    : engine::ColorLayer(setup.opaqueWhite ? engine::Color4{255, 255, 255, 255}
                                           : engine::Color4{0, 0, 0, 0}),
      setup_(setup),
      pause_(setup.logsPause) {}

std::unique_ptr<engine::Scene> SceneHost::intoScene(std::unique_ptr<SceneHost> host) {
    const char* name = host->setup_.sceneName;
    auto scene = engine::Scene::holding(std::move(host));
    if (name) scene->setName(name);
    return scene;
}

bool SceneHost::init(RoomMaker makeRoom) {
    // Registered before the room is made, because Armature::create() returns null for a name the
    // store does not know yet.
    for (const char* animation : setup_.animations)
        engine::ArmatureStore::instance().addArmatureFile(std::string("Movement/") + animation +
                                                          ".ExportJson");
    if (setup_.music) GameSound::playMusic(setup_.music, true);

    // The room is scheduled before the host, so it acts on the codes of the previous frame.
    roomNode = addChild(makeRoom());
    if (!roomNode) return false;
    // A sideways cast: it gives null when the room's class does not also derive from RoomInput.
    input = dynamic_cast<RoomInput*>(roomNode);

    if (auto pad = Joystick::create()) {
        pad->init(setup_.joystickLayout);
        joystick = addChild(std::move(pad));
        joystick->setGlobalDepth(20.0f);
        placeJoystick();
        addResizeListener([this] { placeJoystick(); });
    }
    if (input) input->joystick = joystick;

    if (auto layer = GUILayer::create()) {
        layer->setAnchor({0, 0});
        hud = addChild(std::move(layer));
        startCountdown(setup_.countdown, hud->countdown());
    }
    addFamilyParts();
    scheduleUpdate();
    return true;
}

void SceneHost::placeJoystick() {
    const engine::Engine& engine = engine::Engine::instance();
    joystick->setPosition(engine.visibleOrigin().x + joystick->contentSize().width * 0.5f,
                          setup_.joystickY);
}

void SceneHost::update(float) {
    if (!joystick) return;
    handOverCodes();
    showActionButton();
    familyFrame();
    pause_.apply(*joystick, joystickMayShow());
}

void SceneHost::handOverCodes() {
    if (!input) return;
    Joystick::FrameCodes codes = joystick->takeFrameCodes();
    if (setup_.jumpPulse) {
        // A jump passes only if the previous frame had none. Codes of -1, 4, 4, -1 over four
        // frames reach the room as -1, 4, -1, -1, so holding the button jumps once.
        input->jumpCode = lastJumpCode == JoyNone ? codes.jump : JoyNone;
        lastJumpCode = codes.jump;
    }
    input->directionCode = codes.direction;
}

void SceneHost::showActionButton() {
    if (!setup_.actionButtonShown) return;
    if (!StaticInfo::isVisibleIam) {
        joystick->setStickInVisible();
        return;
    }
    joystick->setStickVisible();
    if (setup_.actionButtonTurns) joystick->setRotated(StaticInfo::isrotated ? 1 : 0);
}

void PauseRule::apply(Joystick& joystick, bool joystickMayShow) {
    engine::Engine& engine = engine::Engine::instance();
    if (StaticInfo::isPause) {
        joystick.setVisible(false);
        GameSound::pauseAll();
        engine.pause();
        pausedHere_ = true;
        if (logs_) LOG_DEBUG("host", "IamPaused");
        return;
    }
    joystick.setVisible(joystickMayShow);
    // The logging host resumes once after its own pause rather than every frame.
    if (logs_ && !pausedHere_) return;
    // A host that does not log comes here on every unpaused frame, so both resume calls are
    // repeated while nothing is paused. A logging host comes once, until its next pause sets
    // pausedHere_ again.
    engine.resume();
    GameSound::resumeAll();
    if (logs_) LOG_DEBUG("host", "IamResumed");
    pausedHere_ = false;
}

engine::Menu* SceneHost::addGrabButton(std::function<void(engine::MenuItem*)> onPress,
                                       int localDepth) {
    auto item = engine::MenuItemPicture::create("Eat-Grab.png", "Eat-Grab.png", std::move(onPress));
    if (!item) return nullptr;
    item->setAnchor({0.5f, 0.5f});
    auto menu = engine::Menu::create();
    menu->addItem(std::move(item));
    menu->setAnchor({0.5f, 0.5f});
    const engine::Engine& engine = engine::Engine::instance();
    menu->setPosition(engine.visibleOrigin().x + engine.visibleSize().width * 0.5f,
                      engine.visibleOrigin().y + 75);
    // Here the whole menu is hidden, so a family shows the button through the returned menu, which
    // this host owns.
    menu->setVisible(false);
    return addChild(std::move(menu), localDepth);
}
