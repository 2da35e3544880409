/*
 * Builds the hub scene and carries input and shared state between its children on every frame.
 * init creates the world, joystick, score, map buttons, optional countdown and pause controls
 * before it calls layOut, which uses the joystick and score pointers untested.
 * StaticInfo::mapVisible links this layer to the map: 0 means no map, 2 means it is up, and 1 asks
 * for it to be closed. mapButton opens the map, update answers the 1 with closeMap, and mapFade
 * removes the map once the fade has ended.
 */
#include "story/Level1.h"

#include <string>

#include "app/GameSound.h"
#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "controls/Joystick.h"
#include "engine/Action.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Picture.h"
#include "engine/SceneRegistry.h"
#include "story/HubWorld.h"
#include "story/MapHomeLayer.h"

namespace {

engine::SceneRegistration registration(SceneName::kHub, &Level1::createScene);

constexpr const char* kFont = "avqest.ttf";
constexpr engine::Color3 kPanelColour{238, 246, 108};
// Added to the label's width to size the box, 20 on each side, because layOut puts the two right
// edges 20 apart. A label 150 wide gets a box 190 wide: the box spans right - 300 to right - 110
// and the text right - 280 to right - 130.
constexpr float kScorePadding = 40;
constexpr float kScoreHeight = 70;
constexpr float kMainMenuFade = 2.0f;

engine::Size visibleSize() {
    return engine::Engine::instance().visibleSize();
}

engine::Vec2 visibleOrigin() {
    return engine::Engine::instance().visibleOrigin();
}

// Only the way back from the story's steps carries a countdown into the hub.
bool countdownRuns() {
    const int from = StaticInfo::fromWhere;
    const bool story = from == EntryRoute::HubFromGarden || from == EntryRoute::HubFromLevel8 ||
                       from == EntryRoute::HubFromLevel7;
    return story && StaticInfo::whichShowing != 0;
}

}  // namespace

// The label exists only if addCountdown made one, so the callback tests it before writing the
// seconds.
Level1::Level1()
    : countdown(*this, [this](int seconds) {
          if (timerLabel) timerLabel->setText(std::to_string(seconds));
      }) {}

std::unique_ptr<engine::Scene> Level1::createScene() {
    auto scene = engine::Scene::holding(create());
    scene->setName(SceneName::kHub);
    return scene;
}

std::unique_ptr<Level1> Level1::create() {
    auto layer = std::make_unique<Level1>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool Level1::init() {
    GameSound::playMusic(kMusic, true);
    hubWorld = addChild(Level_1::create());
    if (auto pad = Joystick::create()) {
        pad->init(Joystick::kFourArrows);
        joystick = addChild(std::move(pad));
        joystick->setGlobalDepth(20);
    }
    // Without a joystick the whole layer fails and create returns null, since layOut and update
    // use the pointer untested.
    if (!joystick) return false;
    addScore();
    addMapButtons();
    addCountdown();
    addPauseControls();
    layOut();
    addResizeListener([this] { layOut(); });
    scheduleUpdate();
    return true;
}

// Everything placed by the visible area, again whenever the window changes its shape.
void Level1::layOut() {
    // Positions are set outright, not added to, so a repeated call at the same size changes
    // nothing. The map item and the countdown parts may be null; the joystick and the score must
    // exist.
    const engine::Vec2 origin = visibleOrigin();
    const engine::Size visible = visibleSize();
    // The score hangs from the right edge too, so a narrow screen keeps it clear of the pause
    // button; on the design's width it lies where it always did.
    const float right = origin.x + visible.width;
    joystick->setPosition(origin.x + joystick->contentSize().width * 0.5f, 300);
    scoreBackground->setPosition(right - 110, visible.height - 30);
    scoreLabel->setPosition(right - 130, visible.height - 30);
    if (shownMapItem) shownMapItem->setPosition(origin.x + 12, origin.y + visible.height - 68);
    const engine::Vec2 countdownAt{400, origin.y + 20};
    if (timerPanel_) timerPanel_->setPosition(countdownAt);
    if (timerLabel) timerLabel->setPosition(countdownAt);
    pausePanel_.layOut();
    pauseButton_.layOut();
}

void Level1::addScore() {
    auto box = engine::Picture::createEmpty();
    box->setTextureRect({0, 0, 230, kScoreHeight});
    box->setColor(kPanelColour);
    box->setAnchor({1, 0.5f});
    scoreBackground = addChild(std::move(box));

    auto label = engine::Label::create("Score: ", kFont, 30);
    label->setColor(engine::colors::black);
    label->setAnchor({1, 0.5f});
    scoreLabel = addChild(std::move(label));
}

void Level1::addMapButtons() {
    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    // The lambda holds the menu by reference, so it may be called only before the menu is moved
    // into addChild below. It returns null when the picture cannot be made, which is why layOut
    // tests shownMapItem.
    auto add = [this, &menu](engine::Vec2 at) -> engine::MenuItem* {
        auto item = engine::MenuItemPicture::create(
            "map.png", "map.png", [this](engine::MenuItem* tapped) { mapButton(tapped); });
        if (!item) return nullptr;
        item->setAnchor({0, 0});
        item->setPosition(at);
        item->setGlobalDepth(100);
        return menu->addItem(std::move(item));
    };
    add({-200, -200});
    // The top left corner is free in the hub (no lives row), so the map can be reached there.
    shownMapItem = add({0, 0});
    menu->setGlobalDepth(10);
    addChild(std::move(menu), 100);

    engine::KeyListener keys;
    keys.pressed = [this](int key) {
        if (key != kMapKey) return;
        // The key toggles: with no map it opens one, otherwise it uses the map's own back button
        // handler, which only sets mapVisible to 1. Both handlers ignore their argument, so null
        // will do.
        if (StaticInfo::mapVisible == 0)
            mapButton(nullptr);
        else if (mapHome)
            mapHome->mapButton(nullptr);
    };
    addKeyListener(keys);
}

void Level1::addCountdown() {
    if (!countdownRuns()) return;
    auto box = engine::Picture::createEmpty();
    box->setTextureRect({0, 0, 70, 30});
    box->setColor(kPanelColour);
    timerPanel_ = addChild(std::move(box));
    auto label = engine::Label::create("", kFont, 20, engine::TextAlign::Center);
    label->setColor(engine::colors::black);
    timerLabel = addChild(std::move(label), 200);
    startCountdown({.kind = CountdownPlan::Kind::Hub}, countdown);
}

void Level1::addPauseControls() {
    pausePanel_ = PausePanel::addTo(
        *this, [this](engine::MenuItem* tapped) { resumeButton(tapped); },
        [this](engine::MenuItem* tapped) { backtomenuButton(tapped); });
    pauseOverlay = pausePanel_.veil;
    resumeItem = pausePanel_.resumeItem;
    menuItem = pausePanel_.menuItem;

    pauseButton_ = PauseButton::addTo(
        *this, [this](engine::MenuItem* tapped) { pauseButton(tapped); }, 100);
    pauseItem = pauseButton_.item;
}

// --- the frame ----------------------------------------------------------------------------------

void Level1::update(float) {
    // mapVisible stays 1 for the whole fade-out, so mapClosing_ keeps later frames from starting
    // the fade again.
    if (StaticInfo::mapVisible == 1 && mapHome && !mapClosing_) closeMap();
    // While the map is up the rat waits under it.
    const int direction = joystick->takeFrameCodes().direction;
    if (hubWorld)
        hubWorld->directionCode =
            StaticInfo::mapVisible == 0 ? direction : static_cast<int>(JoyNone);
    scoreLabel->setText("Score: " + std::to_string(StaticInfo::Score));
    // Sized after setText, so the box fits this frame's text.
    scoreBackground->setTextureRect({0, 0, scoreLabel->width() + kScorePadding, kScoreHeight});
    pause_.apply(*joystick, StaticInfo::mapVisible == 0);
}

void Level1::closeMap() {
    mapClosing_ = true;
    mapHome->mapNode->runAction(engine::sequence(engine::fadeTo(MapHomeLayer::kFadeSeconds, 0),
                                                 engine::callFunction([this] { mapFade(); })));
}

void Level1::mapFade() {
    // The map layer is a child of the container and goes with it, so both pointers are cleared
    // together. Setting mapVisible back to 0 lets the world take directions again.
    if (mapContainer) mapContainer->removeFromParent();
    mapContainer = nullptr;
    mapHome = nullptr;
    mapClosing_ = false;
    joystick->setVisible(true);
    StaticInfo::mapVisible = 0;
}

// --- buttons ------------------------------------------------------------------------------------

void Level1::mapButton(engine::MenuItem*) {
    // Opening the map hides the joystick and sets the container, and mapFade undoes both, so
    // another tap while the map is open or fading does nothing.
    if (!joystick->isVisible() || mapContainer) return;
    engine::device::vibrate(StaticInfo::vibrateVal);
    joystick->setVisible(false);
    mapContainer = addChild(engine::Node::create(), 200);
    StaticInfo::mapVisible = 1;
    mapHome = mapContainer->addChild(MapHomeLayer::create());
    if (mapHome) mapHome->mapNode->setOpacity(0);
    StaticInfo::mapVisible = 2;
}

// The hub pauses and resumes its sound itself; the rooms' hosts do it on their next frame.
void Level1::pauseButton(engine::MenuItem*) {
    if (pausePanel_.pause()) GameSound::pauseAll();
}

void Level1::resumeButton(engine::MenuItem* item) {
    // The item is read at once, so unlike mapButton this handler cannot take null.
    if (!item->isVisible()) return;
    pausePanel_.resume();
    GameSound::resumeAll();
}

void Level1::backtomenuButton(engine::MenuItem* item) {
    if (item->isVisible()) PausePanel::backToMenu(kMainMenuFade);
}
