/*
 * Registers the lobby scenes of levels 1 to 8 and gives the wall-picture lobby its overlay and its
 * timed hint. addFamilyParts builds both hidden; familyFrame then polls the room, opening the
 * overlay when wallTapped is up and starting the hint when the rat passes the middle.
 * menuCloseCallback has to clear wallTapped along with overlayShown, or the next frame would open
 * the overlay again.
 */
#include "rooms/LobbyHost.h"

#include "controls/Joystick.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Picture.h"
#include "engine/SceneRegistry.h"

namespace {

constexpr int kOverlayDepth = 200;
constexpr int kHintLabelDepth = 100;
constexpr float kHintStepSeconds = 2.0f;
constexpr float kAnswerRise = 60.0f;

// Runs during static initialisation. The result of lobbyLevel is used without a null test, so the
// loop must stay within the levels that function accepts. Each factory keeps its own copy of level
// and builds the scene only when called.
[[maybe_unused]] const bool registered = [] {
    for (int level = 1; level <= 8; ++level)
        engine::SceneRegistry::instance().add(lobbyLevel(level)->host.sceneName,
                                              [level] { return lobbyScene(level); });
    return true;
}();

}  // namespace

std::unique_ptr<engine::Scene> lobbyScene(int level) {
    const LobbyLevel* table = lobbyLevel(level);
    if (!table) return nullptr;
    // The table row is static, so the pointer the lambda keeps stays valid.
    auto makeRoom = [table] { return LobbyRoom::create(*table); };
    if (table->wallPicture)
        return SceneHost::createScene<WallPictureLobbyHost>(table->host, makeRoom);
    return SceneHost::createScene<LobbyHost>(table->host, makeRoom);
}

void WallPictureLobbyHost::addFamilyParts() {
    addOverlay();
    addHint();
}

void WallPictureLobbyHost::addOverlay() {
    auto item = engine::MenuItemPicture::create("OnClick.png", "OnClick.png",
                                                [this](engine::MenuItem*) { menuCloseCallback(); });
    if (!item) return;
    item->setAnchor({0, 0});
    auto menu = engine::Menu::create();
    menu->setAnchor({0, 0});
    menu->addItem(std::move(item), kOverlayDepth);
    menu->setVisible(false);
    menu->setPosition(0, 0);
    overlayMenu = addChild(std::move(menu), kOverlayDepth);
}

void WallPictureLobbyHost::addHint() {
    const engine::Engine& engine = engine::Engine::instance();
    const engine::Vec2 origin = engine.visibleOrigin();
    const engine::Size visible = engine.visibleSize();
    auto label = engine::Label::create("Hint", "avqest.ttf", 50, engine::TextAlign::Center);
    if (!label) return;
    label->setAnchor({0.5f, 0.5f});
    label->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
    label->setColor({0, 0, 0});
    label->setVisible(false);
    if (auto picture = engine::Picture::create("Hint.png")) {
        // The label's place and size are read before the label is moved into the scene below. The
        // picture stands one label width left of the label's centre: a label 200 wide centred at
        // 500 puts it at 300.
        picture->setPosition(label->position().x - label->contentSize().width,
                             origin.y + visible.height * 0.5f);
        picture->setVisible(false);
        hintPicture = addChild(std::move(picture));
    }
    hintLabel = addChild(std::move(label), kHintLabelDepth);
}

void WallPictureLobbyHost::familyFrame() {
    LobbyRoom* lobby = room();
    // wallTapped stays up while the overlay is open, so overlayShown limits these steps to the
    // first frame.
    if (lobby->wallTapped && !overlayShown) {
        engine::Audio::instance().stopAllEffects();
        overlayShown = true;
        joystick->setVisible(false);
        if (overlayMenu) overlayMenu->setVisible(true);
    }
    const engine::Armature* up = lobby->rat.arms.armUp;
    const float x = up ? up->position().x : lobby->rat.ratBody->GetPosition().x;
    if (x > LobbyRoom::kCameraSwitchX && !hintShown && !lobby->cameFromKitchen) startHint();
}

void WallPictureLobbyHost::startHint() {
    // Set before the null test, so familyFrame doesn't call this again on each frame when there is
    // no label.
    hintShown = true;
    if (!hintLabel) return;
    hintLabel->setVisible(true);
    const float step = kHintStepSeconds;
    // With steps of 2 seconds, the text changes after 4 seconds, when the label has faded back in,
    // and the hint goes after 8. The picture runs the same four fades without the callbacks, which
    // keeps the two in step.
    hintLabel->runAction(engine::sequence(engine::fadeOut(step), engine::fadeIn(step),
                                          engine::callFunction([this] { changeText(); }),
                                          engine::fadeOut(step), engine::fadeIn(step),
                                          engine::callFunction([this] { menuHidecalbnac(); })));
    if (!hintPicture) return;
    hintPicture->setVisible(true);
    hintPicture->runAction(engine::sequence(engine::fadeOut(step), engine::fadeIn(step),
                                            engine::fadeOut(step), engine::fadeIn(step)));
}

void WallPictureLobbyHost::changeText() {
    if (!hintLabel || !hintLabel->isVisible()) return;
    hintLabel->setText("ARAMAIC");
    // The rise is relative to the present height, so a second call would lift the picture by
    // another 60.
    if (hintPicture) hintPicture->setPositionY(hintPicture->position().y + kAnswerRise);
}

void WallPictureLobbyHost::menuHidecalbnac() {
    if (!hintLabel || !hintLabel->isVisible()) return;
    if (hintPicture) hintPicture->setVisible(false);
    hintLabel->setVisible(false);
}

void WallPictureLobbyHost::menuCloseCallback() {
    if (!overlayMenu || !overlayMenu->isVisible()) return;
    room()->wallTapped = false;
    overlayShown = false;
    overlayMenu->setVisible(false);
    joystick->setVisible(true);
}
