#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Layer.h"

namespace engine {

// Scenes by name, so any screen can be started from the command line or a test, and exits can
// name screens that are built elsewhere.
class SceneRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Scene>()>;

    static SceneRegistry& instance();
    void add(const std::string& name, Factory factory);
    bool has(const std::string& name) const;
    std::vector<std::string> names() const;
    // The scene of that name; an unknown name gives the placeholder (with a log line), or
    // null when no placeholder maker is set.
    std::unique_ptr<Scene> create(const std::string& name) const;
    // Makes the stand-in for a scene that is not registered.
    void setPlaceholder(std::function<std::unique_ptr<Scene>(const std::string& name)> maker);

  private:
    std::map<std::string, Factory> factories_;
    std::function<std::unique_ptr<Scene>(const std::string&)> placeholder_;
};

// Registers a scene at start-up: `static SceneRegistration reg("MainMenu",
// &MainMenu::createScene);`
struct SceneRegistration {
    SceneRegistration(const std::string& name, SceneRegistry::Factory factory) {
        SceneRegistry::instance().add(name, std::move(factory));
    }
};

}  // namespace engine
