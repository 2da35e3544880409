/*
 * Measures the engine by itself, first the start-up to one frame and then a busy made-up scene,
 * without and with drawing. Each measurement sets up its own headless engine and adds one row to
 * the shared table. The libraries for pictures and fonts are initialised once before them, and the
 * engine is reset at the end.
 */
#include "bench/EngineBench.h"
#include "bench/Figures.h"

#include "bench/BenchSetup.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>

#include "app/GameApplication.h"
#include "app/StaticInfo.h"
#include "engine/Action.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Picture.h"
#include "engine/headless/HeadlessBackend.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A hundred moving, fading, scaling pictures and a label, like a busy room.
std::unique_ptr<engine::Scene> busyScene() {
    auto layer = engine::Layer::create();
    for (int i = 0; i < 100; ++i) {
        auto picture = engine::Picture::create(i % 2 ? "arrow.png" : "jump.png");
        // A picture that cannot be loaded is replaced by an empty one, so the scene keeps its
        // hundred nodes.
        if (!picture) picture = engine::Picture::createEmpty();
        picture->setTextureRect({0, 0, 40, 40});
        // Ten columns by ten rows: picture 37 is in column 7 of row 3, at x 40 + 525 = 565 and y
        // 30 + 135 = 165.
        picture->setPosition(40.0f + (i % 10) * 75, 30.0f + (i / 10) * 45);
        picture->setRotation(static_cast<float>(i * 7));
        // After the two seconds of combined actions the long move goes on for 1000 more, so the
        // pictures still have an action to run in the later frames.
        picture->runAction(engine::sequence(
            engine::together(engine::moveBy(2.0f, {30, 10}), engine::fadeTo(2.0f, 90),
                             engine::scaleBy(2.0f, 1.3f)),
            engine::moveBy(1000.0f, {-30, -10})));
        layer->addChild(std::move(picture), i % 5);
    }
    layer->addChild(engine::Label::create("Score: 1250", "avqest.ttf", 30));
    return engine::Scene::holding(std::move(layer));
}

void measureFrames(bool draw) {
    freshHeadlessEngine();
    engine::Engine& engine = engine::Engine::instance();
    engine.runWithScene(busyScene());
    engine::Backend* backend = engine.backend();
    // The two cases run different numbers of frames, but the row shows the time per frame, so they
    // can be compared.
    const int frames = draw ? 300 : 20000;
    auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        engine.runFrame();
        if (draw) engine.drawFrame();
    }
    double seconds = secondsSince(start);
    (void)backend;
    figures::add("engine",
                 figures::text("busy scene, %s", draw ? "drawn (software)" : "logic only"),
                 figures::text("%.3f ms", 1000.0 * seconds / frames));
}

void measureStartUp() {
    engine::Engine& engine = engine::Engine::instance();
    engine.reset();
    engine.setBackend(std::make_unique<engine::HeadlessBackend>(engine::Size{800, 480}));
    StaticInfo::resetAll();
    // The built files, wherever the bench was started from: without them start-up loads nothing.
    engine::Files::instance().setRoot(NIBBLEWICK_RES_DIR);
    // The clock starts once the backend and the file root are in place, so the figure covers the
    // application's launch and its first frame.
    auto start = Clock::now();
    LaunchOptions options;
    GameApplication application(options);
    application.applicationDidFinishLaunching();
    engine.runFrame();
    figures::add("engine", "start-up to the first frame, in this process",
                 figures::text("%.1f ms", 1000.0 * secondsSince(start)));
}

}  // namespace

void runEngineBenchmarks() {
    engine::setLogThreshold(engine::LogLevel::Error);
    // Done before any clock starts, so the start-up figure leaves out the initialising of both
    // libraries.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TTF_Init();
    measureStartUp();
    measureFrames(false);
    measureFrames(true);
    engine::Engine::instance().reset();
}
