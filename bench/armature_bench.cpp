/*
 * Times the idle rat's armature in three ways: loading its file, stepping armatures directly, and
 * running whole engine frames with them in the scene. The entry point loads the file once to see
 * that it is there, and stops with a "missing" row if not. The load measurement ends on an add,
 * which leaves the armature in the store for the update measurement that follows.
 */
#include "bench/armature_bench.h"
#include "bench/Figures.h"

#include "bench/BenchSetup.h"

#include <chrono>
#include <vector>

#include "app/GameApplication.h"
#include "engine/Armature.h"
#include "engine/ArmatureStore.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Layer.h"
#include "engine/headless/HeadlessBackend.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kRatFile = "Movement/RatIdle.ExportJson";

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Removal is timed along with the add, so the figure is for the pair. 200 rounds in 0.05 s would
// print 250.0 us.
void measureLoad() {
    engine::ArmatureStore& store = engine::ArmatureStore::instance();
    const int loads = 200;
    auto start = Clock::now();
    for (int i = 0; i < loads; ++i) {
        store.removeArmatureFile(kRatFile);
        store.addArmatureFile(kRatFile);
    }
    figures::add("armatures", "armature file load (RatIdle)",
                 figures::text("%.1f us", secondsSince(start) / loads * 1e6));
}

// Many idle rats in one running scene, each stepped once per frame.
void measureUpdate() {
    engine::Engine& engine = engine::Engine::instance();
    auto scene = engine::Scene::create();
    std::vector<engine::Armature*> rats;
    for (int i = 0; i < 50; ++i) {
        engine::Armature* rat = scene->addChild(engine::Armature::create("RatIdle"));
        if (!rat) {
            figures::add("armatures", "armature update", "RatIdle is missing");
            return;
        }
        rat->setPosition(20.0f + i * 15, 40);
        rat->play(0);
        rats.push_back(rat);
    }
    // The engine takes the scene over here, while the raw pointers in rats go on being used; the
    // scene has to stay the running one until both loops are done.
    engine.runWithScene(std::move(scene));
    const int frames = 2000;
    const float dt = 1.0f / 60;
    auto start = Clock::now();
    for (int frame = 0; frame < frames; ++frame)
        for (engine::Armature* rat : rats) rat->step(dt);
    // The divisor is 2000 frames times 50 rats, 100000 steps, so 0.2 s comes out as 2.00 us a
    // step.
    double perStep = secondsSince(start) / (frames * rats.size());
    figures::add("armatures",
                 figures::text("armature update (%zu bones), per armature",
                               rats.front()->data().bones.size()),
                 figures::text("%.2f us", perStep * 1e6));

    // The same rats again, now through runFrame, so the figure is per frame for all 50 and
    // includes the engine's own work.
    start = Clock::now();
    for (int frame = 0; frame < frames; ++frame) engine.runFrame();
    figures::add("armatures",
                 figures::text("engine frame with %zu idle rats, not drawn", rats.size()),
                 figures::text("%.1f us", secondsSince(start) / frames * 1e6));
}

}  // namespace

void runArmatureBenchmarks() {
    freshHeadlessEngine();
    engine::Engine& engine = engine::Engine::instance();
    if (!engine::ArmatureStore::instance().addArmatureFile(kRatFile)) {
        figures::add("armatures", kRatFile, "missing");
        return;
    }
    measureLoad();
    measureUpdate();
    // measureUpdate leaves its scene in the engine, so the engine is reset before the store that
    // holds the rats' data is emptied.
    engine.reset();
    engine::ArmatureStore::instance().clear();
}
