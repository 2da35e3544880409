#include "app/GameApplication.h"

#include <ctime>

#include "app/AfterSplash.h"
#include "app/ResourceSets.h"
#include "engine/Files.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneRegistry.h"
#include "engine/sdl/SdlBackend.h"

namespace {
constexpr const char* kFirstScene = "AfterSplash";
constexpr const char* kWindowTitle = "My Game";
}  // namespace

GameApplication::GameApplication(LaunchOptions options) : options_(std::move(options)) {}

void GameApplication::applyResourceSet() {
    engine::Engine& engine = engine::Engine::instance();
    const ResourceSet& set = resourceSetForHeight(engine.frameSize().height);
    engine.setContentScaleFactor(contentScaleFactorOf(set));
    engine::Files::instance().setSearchPaths({set.folder, "music"});
    LOG_INFO("app", "picture set \"%s\" (x%.2f) for a %gx%g screen", set.folder,
             contentScaleFactorOf(set), engine.frameSize().width, engine.frameSize().height);
}

std::unique_ptr<engine::Scene> GameApplication::firstScene(const std::string& requested) {
    engine::SceneRegistry& registry = engine::SceneRegistry::instance();
    if (!requested.empty()) {
        if (registry.has(requested)) {
            // Later scenes rely on what the loading screen registers.
            AfterSplash::registerSharedAnimations();
            return registry.create(requested);
        }
        LOG_ERROR("app", "no scene \"%s\"; starting with the loading screen", requested.c_str());
    }
    return registry.create(kFirstScene);
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Engine& engine = engine::Engine::instance();
    engine::random::seed(options_.hasSeed ? options_.seed
                                          : static_cast<uint32_t>(std::time(nullptr)));

    if (!engine.backend()) {
        auto window =
            engine::SdlBackend::open(kWindowTitle, options_.windowWidth, options_.windowHeight);
        if (!window) return false;
        engine.setBackend(std::move(window));
    }
    engine.setDesignResolution(kDesignResolution);
    applyResourceSet();
    engine.setFrameInterval(1.0 / 60.0);
    engine.runWithScene(firstScene(options_.scene));
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Engine& engine = engine::Engine::instance();
    engine.stopAnimation();
    engine.pause();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Engine& engine = engine::Engine::instance();
    engine.startAnimation();
    engine.resume();
}
