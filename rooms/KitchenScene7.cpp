/*
 * Hosts kitchen 7 and lays a dialogue over it. addDialogue makes the dialogue's nodes once,
 * hidden; while StaticInfo::HideSceneLevel7 is set, familyFrame calls openByStep, which picks a
 * line by StaticInfo::whichShowing and hands it to open. That freezes the rat and fades the room
 * out while the talk fades in; close brings room and joystick back, frees the rat and clears the
 * flag.
 */
#include "rooms/KitchenScene7.h"

#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "controls/Joystick.h"
#include "engine/Action.h"
#include "engine/Armature.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Picture.h"
#include "engine/SceneRegistry.h"

namespace {

constexpr float kBoxY = 35;
constexpr float kButtonY = 120;
constexpr float kBackgroundScaleY = 1.2f;
constexpr engine::Size kBoxSize{400, 70};
constexpr engine::Color3 kBoxColour{238, 246, 108};
constexpr float kLabelSize = 20;
// Back to front the dialogue stacks as 199, 200, 201, 202: the talking figures, the box, its text,
// then the button, so the box does not cover its own text.
constexpr int kArmatureOrder = 199;
constexpr int kBoxOrder = 200;
constexpr int kLabelOrder = 201;
constexpr int kButtonOrder = 202;
// The rat steps back from her when a dialogue opens, so closing it does not reopen it.
constexpr float kStepBack = 2;

[[maybe_unused]] const bool registered = [] {
    engine::SceneRegistry::instance().add(SceneName::kitchenHost(7),
                                          [] { return KitchenScene7::createScene(); });
    return true;
}();

// The visible area may start away from zero, so its origin is added: origin 40 and width 800 give
// x = 440.
engine::Vec2 visibleCentre() {
    const engine::Engine& engine = engine::Engine::instance();
    return {engine.visibleOrigin().x + engine.visibleSize().width * 0.5f,
            engine.visibleOrigin().y + engine.visibleSize().height * 0.5f};
}

float designMiddle() {
    return engine::Engine::instance().designSize().width * 0.5f;
}

// Opacity drops to 0 before the node is shown, or it could flash at full strength. The caller must
// then run a fade in, else the node stays visible but transparent.
void showFading(engine::Node* node) {
    if (!node) return;
    node->setOpacity(0);
    node->setVisible(true);
}

}  // namespace

const HostSetup KitchenScene7::kSetup = {
    .sceneName = SceneName::kitchenHost(7),
    .joystickLayout = Joystick::kKitchen,
    .joystickY = 200,
    .opaqueWhite = true,
    .animations = {"TableTrip", "CheeseEating", "TrapKill", kConversation},
    // During a story step the story's count runs on, else the level's.
    .countdown = {.kind = CountdownPlan::Kind::StoryOrCarried, .level = 7},
    .jumpPulse = true,
    .actionButtonShown = true,
    .actionButtonTurns = true,
};

// kitchenLevel(7) is dereferenced untested, so the table must hold a level 7. The room keeps a
// reference to that entry, so the entry must outlive the room.
std::unique_ptr<engine::Scene> KitchenScene7::createScene() {
    return SceneHost::createScene<KitchenScene7>(
        kSetup, [] { return KitchenRoom::create(*kitchenLevel(7)); });
}

void KitchenScene7::addFamilyParts() {
    // The room and the joystick fade as a whole, pictures and armatures with them.
    roomNode->setCascadeOpacity(true);
    joystick->setCascadeOpacity(true);
    addDialogue();
}

void KitchenScene7::addDialogue() {
    if (auto picture = engine::Picture::create("CanBG.jpg")) {
        picture->setAnchor({0, 0});
        picture->setScaleY(kBackgroundScaleY);
        picture->setVisible(false);
        dialogueBackground = addChild(std::move(picture));
    }
    auto box = engine::Picture::createEmpty();
    box->setTextureRect({0, 0, kBoxSize.width, kBoxSize.height});
    box->setColor(kBoxColour);
    box->setPosition(designMiddle(), kBoxY);
    box->setVisible(false);

    auto label = engine::Label::create("", "Arial", kLabelSize, engine::TextAlign::Center);
    label->setColor(engine::colors::black);
    label->setText("Zovarivu : if u want to be my friend");
    label->setPosition(designMiddle(), kBoxY);
    label->setVisible(false);
    dialogueLabel = addChild(std::move(label), kLabelOrder);

    auto item = engine::MenuItemPicture::create(
        kPlay, kPlay, [this](engine::MenuItem* pressed) { ImageButton(pressed); });
    auto menu = engine::Menu::create();
    if (item && menu) {
        item->setAnchor({0.5f, 0.5f});
        playItem = menu->addItem(std::move(item));
        // item is empty after the move, so the picture is reached through playItem. The two
        // pointers are set together, which lets showButton test playItem alone.
        playButtonSprite = playItem->normalPicture();
        menu->setPosition(designMiddle(), kButtonY);
        menu->setAnchor({0, 0});
        menu->setVisible(false);
    }

    requestArmature = addConversation(false);
    if (menu) playMenu = addChild(std::move(menu), kButtonOrder);
    roseThanksArmature = addConversation(true);
    heroArmature = addConversation(false);
    refusalArmature = addConversation(true);
    textBox = addChild(std::move(box), kBoxOrder);
}

// Returns null when the armature cannot be created. withOrder only decides the starting depth,
// since centre gives a figure depth 199 before open or showRequest plays it.
engine::Armature* KitchenScene7::addConversation(bool withOrder) {
    auto armature = engine::Armature::create(kConversation);
    if (!armature) return nullptr;
    armature->setVisible(false);
    return withOrder ? addChild(std::move(armature), kArmatureOrder)
                     : addChild(std::move(armature));
}

void KitchenScene7::familyFrame() {
    if (StaticInfo::HideSceneLevel7) openByStep();
}

// Both states of the item change picture together, or a press would flash the old symbol.
void KitchenScene7::showButton(Button button) {
    if (button == Button::Unchanged || !playItem) return;
    const char* file = button == Button::Play ? kPlay : kStop;
    playButtonSprite->setTexture(file);
    if (playItem->pressedPicture()) playItem->pressedPicture()->setTexture(file);
}

// With kFade at 2, the room fades out over the same two seconds as the talk fades in, and
// ImageButton ignores presses until the box reaches opacity 255. line.armature may be null; the
// text then opens without a figure.
void KitchenScene7::open(const Line& line, bool ratMovedBack) {
    room()->ratFrozen = true;
    if (ratMovedBack) stepRatBack();
    joystick->setVisible(false);
    if (playMenu) playMenu->setVisible(true);
    dialogueLabel->setText(line.text);
    showButton(line.button);
    const std::initializer_list<engine::Node*> fadingIn = {textBox, dialogueLabel,
                                                           dialogueBackground, line.armature};
    for (engine::Node* node : fadingIn) showFading(node);
    if (engine::Armature* talk = line.armature) {
        centre(*talk);
        talk->play(line.movement, line.once ? engine::LoopMode::Off : engine::LoopMode::AsAuthored);
        talk->runAction(engine::fadeIn(kFade));
    }
    textBox->runAction(engine::fadeIn(kFade));
    roomNode->stopAllActions();
    roomNode->runAction(engine::sequence(
        engine::fadeOut(kFade), engine::callFunction([this] { roomNode->setVisible(false); })));
    dialogueLabel->runAction(engine::fadeIn(kFade));
    if (dialogueBackground) dialogueBackground->runAction(engine::fadeIn(kFade));
}

void KitchenScene7::centre(engine::Armature& talk) {
    talk.setAnchor({0.5f, 0.5f});
    talk.setLocalDepth(kArmatureOrder);
    talk.setPosition(visibleCentre());
}

// Switches to the request without a fade, for a dialogue that is already open.
void KitchenScene7::showRequest() {
    if (!requestArmature) return;
    requestArmature->setVisible(true);
    centre(*requestArmature);
    requestArmature->play(kRequestMovement);
}

void KitchenScene7::stepRatBack() {
    const b2Vec2 at = room()->rat.ratBody->GetPosition();
    room()->rat.teleport({at.x - kStepBack, at.y});
}

// Leaves whichShowing alone, so a caller that wants another step sets it itself.
void KitchenScene7::close() {
    // Cancels the callback open may have left pending, which would hide the room again once its
    // fade out ended.
    roomNode->stopAllActions();
    roomNode->setOpacity(0);
    roomNode->setVisible(true);
    joystick->setVisible(true);
    roomNode->runAction(engine::fadeIn(kFade));
    joystick->setOpacity(0);
    joystick->runAction(engine::fadeIn(kFade));
    room()->ratFrozen = false;
    const std::initializer_list<engine::Node*> dialogue = {
        playMenu,        dialogueBackground, textBox,     dialogueLabel, requestArmature,
        refusalArmature, roseThanksArmature, heroArmature};
    for (engine::Node* node : dialogue)
        if (node) node->setVisible(false);
    // Left set, the flag would make the next familyFrame open the dialogue again.
    StaticInfo::HideSceneLevel7 = false;
}
