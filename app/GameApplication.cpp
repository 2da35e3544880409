/*
 * Brings the game up on the engine and handles its moves to the background and back. Launching
 * settles the random seed, makes sure there is a backend, chooses the picture set from the
 * screen's height and only then creates the first scene, since each step relies on the ones before
 * it. A backend installed before launch, as a headless run does, is kept and no window is opened.
 */
#include "app/GameApplication.h"

#include "app/AfterSplash.h"
#include "app/ResourceSets.h"
#include "app/StaticInfo.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneRegistry.h"
#include "engine/SettingsStore.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlBackend.h"

namespace {
constexpr const char* kFirstScene = "AfterSplash";
constexpr const char* kWindowTitle = "Nibblewick";
constexpr const char* kWindowIcon = "icon.png";
}  // namespace

GameApplication::GameApplication(LaunchOptions options) : options_(std::move(options)) {}

void GameApplication::applyResourceSet() {
    engine::Engine& engine = engine::Engine::instance();
    // The height is that of the real frame, not of the design resolution, so a backend must be in
    // place before this is called.
    const ResourceSet& set = resourceSetForHeight(engine.frameSize().height);
    engine.setContentScaleFactor(contentScaleFactorOf(set));
    // The list names the chosen picture folder first and the folder with sounds and fonts second.
    // Both lie under the root that runGame sets.
    engine::Files::instance().setSearchPaths({set.folder, "music"});
    LOG_INFO("app", "picture set \"%s\" (x%.2f) for a %gx%g screen", set.folder,
             contentScaleFactorOf(set), engine.frameSize().width, engine.frameSize().height);
}

std::unique_ptr<engine::Scene> GameApplication::firstScene(const std::string& requested) {
    engine::SceneRegistry& registry = engine::SceneRegistry::instance();
    // An empty name means the normal start. A name that is not registered is logged and also leads
    // to the loading screen, so a mistyped scene still gives a running game.
    if (!requested.empty()) {
        if (registry.has(requested)) {
            // Later scenes rely on what the loading screen registers.
            AfterSplash::registerSharedAnimations();
            return registry.create(requested);
        }
        LOG_ERROR("app", "no scene \"%s\"; starting with the loading screen",
                  engine::printable(requested, 80).c_str());
    }
    return registry.create(kFirstScene);
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Engine& engine = engine::Engine::instance();
    // The generator is shared by the whole process, so a seed left by an earlier run is cleared
    // when this one has none. This comes before the first scene is created so that its draws
    // already follow the choice.
    if (options_.hasSeed)
        engine::random::setFixedSeed(options_.seed);
    else
        engine::random::clearFixedSeed();
    engine::random::reseedFromClock();

    engine::SdlBackend* window = nullptr;
    if (!engine.backend()) {
        auto opened = engine::SdlBackend::open(kWindowTitle, options_.windowWidth,
                                               options_.windowHeight, options_.fullscreen);
        if (!opened) return false;
        // setBackend takes over ownership, so a plain pointer is kept for setting the icon later.
        // It stays null when the backend was already there, and the icon is then skipped.
        window = opened.get();
        engine.setBackend(std::move(opened));
        // Sound is optional: if no audio device opens, launching carries on, whereas a window that
        // fails to open ends it.
        if (auto speakers = engine::SdlAudio::open())
            engine::Audio::instance().setDevice(std::move(speakers));
    } else if (options_.fullscreen) {
        engine.backend()->setFullscreen(true);
    }
    engine.setDesignResolution(kDesignResolution);
    applyResourceSet();
    // The icon is looked up through Files, so this has to follow applyResourceSet, which installs
    // the search paths.
    if (window) window->setIcon(engine::Files::instance().fullPathFor(kWindowIcon));
    engine.setFrameInterval(1.0 / 60.0);
    engine.runWithScene(firstScene(options_.scene));
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Engine& engine = engine::Engine::instance();
    engine.stopAnimation();
    engine.pause();
    // The countdown's tick loops too; the hosts resume effects once the game runs again.
    engine::Audio::instance().pauseMusic();
    engine::Audio::instance().pauseAllEffects();
}

void GameApplication::applicationWillTerminate() {
    // Settings are kept in memory until flushed; closing the window must not lose them.
    engine::SettingsStore::instance().flush();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Engine& engine = engine::Engine::instance();
    engine.startAnimation();
    engine.resume();
    // A game paused from its own panel stays silent until the player resumes it there.
    if (!StaticInfo::isPause) engine::Audio::instance().resumeMusic();
}
