/*
 * Shows one picture for a fixed time and then fades to the main menu. The scene is registered
 * under its name, and create runs init, which queues a delay followed by popupOver.
 */
#include "menus/GameOver.h"

#include "app/SceneFlow.h"
#include "engine/Action.h"
#include "engine/Engine.h"
#include "engine/Picture.h"
#include "engine/SceneRegistry.h"
#include "menus/MainMenu.h"

namespace {
engine::SceneRegistration registration(SceneName::kGameOver, &GameOver::scene);
constexpr int kPictureDepth = 101;
}  // namespace

std::unique_ptr<engine::Scene> GameOver::scene() {
    return engine::Scene::holding(create());
}

std::unique_ptr<GameOver> GameOver::create() {
    auto layer = std::make_unique<GameOver>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool GameOver::init() {
    engine::Node* waiter = this;  // without the picture the wait still ends in the menu
    if (auto picture = engine::Picture::create("GameOver.jpg")) {
        picture->setAnchor({0, 0});
        waiter = addChild(std::move(picture), kPictureDepth);
    }
    // The action runs on the picture if there is one, otherwise on the layer. The callback
    // captures the layer, which owns the picture as its child.
    waiter->runAction(engine::sequence(engine::delay(kShowSeconds),
                                       engine::callFunction([this] { popupOver(); })));
    return true;
}

void GameOver::popupOver() {
    engine::Engine::instance().replaceScene(MainMenu::createScene(), kFadeToMenu);
}
