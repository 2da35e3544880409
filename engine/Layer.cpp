/*
 * Sets up the nodes a screen is built from: scenes and layers take the engine's design size on
 * construction, so the engine must already know it, and a colour layer paints either its own
 * rectangle or the whole frame.
 */
#include "engine/Layer.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/Renderer.h"

namespace engine {

namespace {
// The class name of a node, used to name the scene that holds it ("BathR3").
std::string classNameOf(const Node& node) {
    int status = 0;
    // The demangler allocates the buffer, so it is freed here once copied. "engine::Layer" becomes
    // "Layer"; if demangling fails, the raw type name is used.
    char* demangled = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(node).name();
    std::free(demangled);
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
}  // namespace

Scene::Scene() {
    setContentSize(Engine::instance().designSize());
    setIgnoreAnchorForPosition(true);
}

std::unique_ptr<Scene> Scene::holding(std::unique_ptr<Node> layer) {
    auto scene = Scene::create();
    if (layer) {
        // Read the name before the move below empties `layer`. A null layer gives an empty scene.
        scene->setName(classNameOf(*layer));
        scene->addChild(std::move(layer));
    }
    return scene;
}

Layer::Layer() {
    setContentSize(Engine::instance().designSize());
    setIgnoreAnchorForPosition(true);
}

ColorLayer::ColorLayer(Color4 color) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void ColorLayer::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    Color4 tint{color().r, color().g, color().b, opacity};
    if (fillsScreen_) {
        renderer.fillFrame(tint);
        return;
    }
    renderer.drawQuad(nullptr, {}, contentSize(), world, tint);
}

}  // namespace engine
