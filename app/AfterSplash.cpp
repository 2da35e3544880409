/*
 * Puts up a loading line, registers the shared animation files, swaps the line for the splash
 * picture and moves on to the intro after kSplashSeconds. init only places the label and queues
 * loadAllFiles as an action; loadAllFiles registers the files and then starts a delay whose
 * callback, repeatForever, changes the scene. loadingLabel_ carries the label from one step to the
 * next and stays null when the label could not be made.
 */
#include "app/AfterSplash.h"

#include "app/SceneFlow.h"
#include "engine/Action.h"
#include "engine/ArmatureStore.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Picture.h"
#include "engine/SceneRegistry.h"

namespace {

engine::SceneRegistration registration(SceneName::kLoading, &AfterSplash::createScene);

// Butter yellow on the black frame, so the line reads before the splash appears.
constexpr engine::Color3 kLabelColour{255, 226, 140};

// The origin counts as well as the size: an origin of (0, 90) with a size of 1280x540 gives (640,
// 360).
engine::Vec2 visibleCentre() {
    const engine::Engine& e = engine::Engine::instance();
    return {e.visibleOrigin().x + e.visibleSize().width * 0.5f,
            e.visibleOrigin().y + e.visibleSize().height * 0.5f};
}

}  // namespace

std::unique_ptr<engine::Scene> AfterSplash::createScene() {
    return engine::Scene::holding(create());
}

std::unique_ptr<AfterSplash> AfterSplash::create() {
    auto layer = std::make_unique<AfterSplash>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool AfterSplash::init() {
    auto label = engine::Label::create("Now loading Nibblewick...", "snap-itc.ttf", 30,
                                       engine::TextAlign::Left);
    if (label) {
        label->setColor(kLabelColour);
        label->setPosition(visibleCentre());
        loadingLabel_ = addChild(std::move(label), 2);
    }
    runAction(engine::callFunctionOn([this](engine::Node* node) { loadAllFiles(node); }));
    return true;
}

void AfterSplash::registerSharedAnimations() {
    for (const char* file : kAnimationFiles)
        engine::ArmatureStore::instance().addArmatureFile(file);
}

void AfterSplash::loadAllFiles(engine::Node*) {
    registerSharedAnimations();

    // The delay runs on the splash picture when there is one and otherwise on the layer itself, so
    // a missing splash.jpg cannot keep the game from reaching the intro.
    engine::Node* waiter = this;
    if (auto splash = engine::Picture::create("splash.jpg")) {
        // Without the picture the loading line stays up for the wait instead of a black frame.
        if (loadingLabel_) loadingLabel_->setVisible(false);
        splash->setPosition(visibleCentre());
        waiter = addChild(std::move(splash), 0);
    }
    waiter->runAction(engine::sequence(
        engine::delay(kSplashSeconds),
        engine::callFunctionOn([this](engine::Node* node) { repeatForever(node); })));
}

void AfterSplash::repeatForever(engine::Node*) {
    SceneFlow::goTo(SceneName::kIntro, 0);
}
