/*
 * Maps names to factories and builds a new scene on each request, falling back to the placeholder
 * maker when that fails.
 */
#include "engine/SceneRegistry.h"

#include "engine/Log.h"

namespace engine {

SceneRegistry& SceneRegistry::instance() {
    // Built on the first call, so static registrations in other source files can add scenes
    // whatever order they are initialised in.
    static SceneRegistry registry;
    return registry;
}

void SceneRegistry::add(const std::string& name, Factory factory) {
    // A later registration under the same name replaces the earlier one.
    factories_[name] = std::move(factory);
}

bool SceneRegistry::has(const std::string& name) const {
    return factories_.count(name) > 0;
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> result;
    for (const auto& entry : factories_) result.push_back(entry.first);
    return result;
}

std::unique_ptr<Scene> SceneRegistry::create(const std::string& name) const {
    auto found = factories_.find(name);
    if (found != factories_.end()) {
        std::unique_ptr<Scene> scene = found->second();
        if (scene) {
            // A name the scene gave itself is kept.
            if (scene->name().empty()) scene->setName(name);
            return scene;
        }
        LOG_ERROR("scenes", "scene \"%s\" could not be built", printable(name, 80).c_str());
    } else {
        LOG_WARN("scenes", "no scene \"%s\"; showing a stand-in", printable(name, 80).c_str());
    }
    // Reached both for an unknown name and for a factory that returned null.
    return placeholder_ ? placeholder_(name) : nullptr;
}

void SceneRegistry::setPlaceholder(
    std::function<std::unique_ptr<Scene>(const std::string&)> maker) {
    placeholder_ = std::move(maker);
}

}  // namespace engine
