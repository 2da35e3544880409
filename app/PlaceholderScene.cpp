#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/SceneRegistry.h"

namespace {

// Stands in for a screen of the house that is not built yet, so every exit leads somewhere.
std::unique_ptr<engine::Scene> placeholderFor(const std::string& name) {
    auto layer = engine::ColorLayer::create({60, 96, 110, 255});
    engine::Size size = engine::Engine::instance().designSize();
    auto title = engine::Label::create(name, "snap-itc.ttf", 40, engine::TextAlign::Center);
    title->setPosition(size.width * 0.5f, size.height * 0.55f);
    title->setColor({255, 244, 200});
    layer->addChild(std::move(title));
    auto note = engine::Label::create("This part of the house is still being built.", "avqest.ttf",
                                      22, engine::TextAlign::Center);
    note->setPosition(size.width * 0.5f, size.height * 0.42f);
    note->setColor({230, 236, 226});
    layer->addChild(std::move(note));
    auto scene = engine::Scene::holding(std::move(layer));
    scene->setName(name);
    return scene;
}

[[maybe_unused]] const bool installed =
    (engine::SceneRegistry::instance().setPlaceholder(&placeholderFor), true);

}  // namespace
