#include "app/SceneFlow.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/SceneRegistry.h"

namespace {

constexpr const char* kWayBack = SceneName::kMainMenu;

// Stands in for a screen of the house that is not built yet, so every exit leads somewhere; a
// tap goes back to the main menu, so a player is never stuck there.
std::unique_ptr<engine::Scene> placeholderFor(const std::string& name) {
    auto layer = engine::ColorLayer::create({60, 96, 110, 255});
    engine::Size size = engine::Engine::instance().designSize();
    auto title = engine::Label::create(name, "snap-itc.ttf", 40, engine::TextAlign::Center);
    title->setPosition(size.width * 0.5f, size.height * 0.55f);
    title->setColor({255, 244, 200});
    layer->addChild(std::move(title));
    const bool wayBack = name != kWayBack && engine::SceneRegistry::instance().has(kWayBack);
    auto note = engine::Label::create(wayBack ? "This part of the house is still being built.\n"
                                                "Tap to go back to the menu."
                                              : "This part of the house is still being built.",
                                      "avqest.ttf", 22, engine::TextAlign::Center);
    note->setPosition(size.width * 0.5f, size.height * 0.38f);
    note->setColor({230, 236, 226});
    layer->addChild(std::move(note));
    if (wayBack) {
        engine::TouchListener tap;
        tap.began = [](const engine::Touch&) { return true; };
        tap.ended = [](const engine::Touch&) { SceneFlow::goTo(kWayBack, 1.0f); };
        layer->addTouchListener(tap);
    }
    auto scene = engine::Scene::holding(std::move(layer));
    scene->setName(name);
    return scene;
}

[[maybe_unused]] const bool installed =
    (engine::SceneRegistry::instance().setPlaceholder(&placeholderFor), true);

}  // namespace
