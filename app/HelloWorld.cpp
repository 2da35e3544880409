/*
 * Plays the intro as a chain of slides with music and then fades to the main menu. A single
 * picture node is reused: each repeatForever step swaps its texture, resets what the last step
 * left behind and uses runSlide to start a movement that ends by calling the next step. The last
 * step lays a final picture over it, whose action leads to mainMenuD. The skip button can cut in
 * at any time, so both ways out go through leaveForMenu, where the leaving flag lets only the
 * first one act.
 */
#include "app/HelloWorld.h"

#include "app/GameSound.h"
#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "engine/Armature.h"
#include "engine/Audio.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/Picture.h"
#include "engine/SceneRegistry.h"

namespace {

engine::SceneRegistration registration(SceneName::kIntro, &HelloWorld::createScene);

constexpr int kSlideTag = 1;
constexpr float kZoom = 1.2f;  // slides pan and zoom by a fifth of their size

// A picture, or an empty one when the file is missing, so the steps run on without it.
std::unique_ptr<engine::Picture> pictureOrEmpty(const char* file) {
    auto picture = engine::Picture::create(file);
    return picture ? std::move(picture) : engine::Picture::createEmpty();
}

}  // namespace

std::unique_ptr<engine::Scene> HelloWorld::createScene() {
    return engine::Scene::holding(create());
}

std::unique_ptr<HelloWorld> HelloWorld::create() {
    auto layer = std::make_unique<HelloWorld>();
    if (!layer->init()) return nullptr;
    return layer;
}

engine::Vec2 HelloWorld::centre() const {
    return {visibleOrigin.x + visibleSize.width * 0.5f,
            visibleOrigin.y + visibleSize.height * 0.5f};
}

bool HelloWorld::init() {
    const engine::Engine& engine = engine::Engine::instance();
    // Stored first because centre() works from these two fields.
    visibleSize = engine.visibleSize();
    visibleOrigin = engine.visibleOrigin();

    auto picture = pictureOrEmpty("1.jpg");
    picture->setScaleX(1.4f);
    picture->setPosition(centre());
    slide = addChild(std::move(picture), 0, kSlideTag);
    float w = slide->contentSize().width;
    // At a width of 1280 this moves the slide 256 to the left. Stretched to 1.4 it is 1792 wide,
    // 256 over on each side, so its right edge ends exactly on that of a view as wide as the
    // picture.
    runSlide(engine::together(engine::fadeTo(kLongStep, 0),
                              engine::moveBy(kLongStep, {-(kZoom * w - w), 0})),
             &HelloWorld::repeatForever1);

    auto skip = engine::MenuItemPicture::create(
        "skip.png", "skip.png", [this](engine::MenuItem* item) { menuCloseCallback(item); });
    // For a 1280x720 view with its origin at zero this is (1240, 690), near the top right corner.
    skip->setPosition(visibleOrigin.x + visibleSize.width - 40,
                      visibleOrigin.y + visibleSize.height - 30);
    auto menu = engine::Menu::create();
    // With the menu at the layer's origin, the button's position can be given in the layer's
    // coordinates.
    menu->setPosition(0, 0);
    menu->addItem(std::move(skip));
    addChild(std::move(menu), 1);

    GameSound::playMusic(kMusic, false);
    return true;
}

void HelloWorld::showSlide(const char* file) {
    slide->setTexture(file);  // a missing picture keeps the last one on screen
    slide->setTag(kSlideTag);
}

// Joins the movement and the call to the next step into one sequence on the slide, so the next
// step begins only when the movement is over.
void HelloWorld::runSlide(engine::ActionPtr steps, void (HelloWorld::*next)(Node*)) {
    slide->runAction(engine::sequence(
        std::move(steps),
        engine::callFunctionOn([this, next](Node* node) { (this->*next)(node); })));
}

void HelloWorld::repeatForever1(engine::Node*) {
    showSlide("2.jpg");
    slide->setPosition(centre());
    // Undoes the 1.4 stretch of the first slide. The opacity is left at 0 by the fade before,
    // which is why this slide can fade in.
    slide->setScaleX(1.0f);
    runSlide(engine::together(engine::fadeTo(kLongStep, 255), engine::scaleBy(kLongStep, kZoom)),
             &HelloWorld::repeatForever2);
}

void HelloWorld::repeatForever2(engine::Node*) {
    showSlide("3.jpg");
    float h = slide->contentSize().height;
    // Clears the zoom the last step ended with before stretching the height alone.
    slide->setScale(1.0f);
    slide->setScaleY(kZoom);
    // With a height of 720 the stretched slide is 144 taller, so it starts 72 above the centre and
    // moves down 144 to end 72 below it. In a view of the same height no edge shows.
    slide->setPosition(centre() + engine::Vec2(0, (kZoom * h - h) * 0.5f));
    runSlide(engine::together(engine::fadeTo(kLongStep, 0),
                              engine::moveBy(kLongStep, {0, -(kZoom * h - h)})),
             &HelloWorld::repeatForever3);
}

void HelloWorld::repeatForever3(engine::Node*) {
    showSlide("4.jpg");
    float h = slide->contentSize().height;
    // Only the height is set, since the width is still at 1.0 from the step before.
    slide->setScaleY(kZoom);
    slide->setPosition(centre() + engine::Vec2(0, (kZoom * h - h) * 0.5f));
    runSlide(engine::together(engine::fadeTo(kLongStep, 255),
                              engine::moveBy(kLongStep, {0, -(kZoom * h - h)})),
             &HelloWorld::repeatForever4);
}

void HelloWorld::repeatForever4(engine::Node*) {
    showSlide("6.jpg");
    slide->setPosition(centre());
    slide->setScale(kZoom);
    runSlide(
        engine::sequence(
            engine::together(engine::fadeTo(kShortStep, 100), engine::scaleTo(kShortStep, 1.0f)),
            engine::together(engine::fadeTo(kShortStep, 255), engine::scaleTo(kShortStep, 1.0f))),
        &HelloWorld::repeatForever5);
}

void HelloWorld::repeatForever5(engine::Node*) {
    slide->setOpacity(255);

    auto goal = pictureOrEmpty("5.png");
    goal->setScaleY(1.3f);
    goal->setAnchor({0.5f, 0.5f});
    goal->setPosition(centre());
    goal->setOpacity(0);
    // Added after the slide at the same depth, so it fades in over the slide, which stays fully
    // visible beneath.
    engine::Picture* overlay = addChild(std::move(goal), 0, kSlideTag);
    float h = overlay->contentSize().height;
    // The way to the menu hangs on this picture and not on the rat below, so the intro still ends
    // if the rat's animation cannot be created.
    overlay->runAction(
        engine::sequence(engine::together(engine::fadeTo(kLongStep, 255),
                                          engine::moveBy(kLongStep, {0, kZoom * h - h})),
                         engine::callFunction([this] { mainMenuD(); })));

    if (auto rat = engine::Armature::create("RatIdle")) {
        // Anchored at the middle of its bottom edge, the rat grows upwards from a fixed point as
        // it scales from half to full size.
        rat->setAnchor({0.5f, 0});
        rat->setScale(0.5f);
        rat->setOpacity(0);
        rat->setPosition(engine::Engine::instance().designSize().width * 0.5f, 42);
        rat->play(0);
        rat->setVisible(true);
        engine::Armature* idle = addChild(std::move(rat), 1);
        idle->runAction(
            engine::together(engine::fadeTo(kLongStep, 255), engine::scaleTo(kLongStep, 1.0f)));
    }
}

void HelloWorld::mainMenuD() {
    leaveForMenu();
}

void HelloWorld::menuCloseCallback(engine::MenuItem*) {
    // Tested here as well as in leaveForMenu so that further taps during the fade do not make the
    // device vibrate again.
    if (leaving) return;
    engine::device::vibrate(StaticInfo::vibrateVal);
    leaveForMenu();
}

void HelloWorld::leaveForMenu() {
    if (leaving) return;
    // Set before the scene change is requested, so the slides reaching their end during the fade
    // cannot request a second one.
    leaving = true;
    engine::Audio::instance().stopMusic();
    SceneFlow::goTo(SceneName::kMainMenu, kFadeToMenu);
}
