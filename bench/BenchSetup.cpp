/*
 * Gives the benchmarks a common starting point and a common way to time frames. Starting a scene
 * first rebuilds the headless engine, then resets the global state, then creates the scene and
 * runs one frame, so nothing set by an earlier benchmark in that state carries over. The timing
 * loop works on whatever scene is running by then.
 */
#include "bench/BenchSetup.h"

#include <chrono>

#include "app/AfterSplash.h"
#include "app/GameApplication.h"
#include "app/StaticInfo.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/SceneRegistry.h"
#include "engine/headless/HeadlessBackend.h"

void freshHeadlessEngine() {
    engine::Engine& engine = engine::Engine::instance();
    engine.reset();
    engine.setBackend(std::make_unique<engine::HeadlessBackend>(engine::Size{800, 480}));
    engine.setDesignResolution({800, 480});
    engine::Files::instance().setRoot(NIBBLEWICK_RES_DIR);
    GameApplication::applyResourceSet();
}

engine::Node* startSceneNamed(const char* name, int fromWhere) {
    freshHeadlessEngine();
    engine::Engine& engine = engine::Engine::instance();
    AfterSplash::registerSharedAnimations();
    StaticInfo::resetAll();
    // The route and the countdown are set after resetAll, which would put them back to 0, and
    // before the scene is created, so that it can read them.
    StaticInfo::fromWhere = fromWhere;
    StaticInfo::GlobalTotalTime = StaticInfo::GlobalTimer = 1000;
    engine.runWithScene(engine::SceneRegistry::instance().create(name));
    engine.runFrame();
    engine::Scene* scene = engine.runningScene();
    return scene && !scene->children().empty() ? scene->children().front() : nullptr;
}

double msPerFrame(int frames, const std::function<void(int)>& steer) {
    engine::Engine& engine = engine::Engine::instance();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        // The steering call is inside the timed span, so keep it cheap. The result is a mean, and
        // `frames` must be above 0.
        steer(i);
        engine.runFrame();
    }
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}
