#include "bench/HubBench.h"
#include "bench/Figures.h"

#include <chrono>

#include "app/AfterSplash.h"
#include "app/StaticInfo.h"
#include "bench/BenchSetup.h"
#include "controls/Joystick.h"
#include "controls/JoystickCodes.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "story/HubWorld.h"
#include "story/Level1.h"

void runHubBenchmarks() {
    engine::setLogThreshold(engine::LogLevel::Error);
    freshHeadlessEngine();
    engine::Engine& engine = engine::Engine::instance();
    AfterSplash::registerSharedAnimations();
    StaticInfo::resetAll();
    engine.runWithScene(engine::SceneRegistry::instance().create("Level1"));
    engine.runFrame();
    auto* hub = dynamic_cast<Level1*>(engine.runningScene()->children().front());
    if (!hub || !hub->hubWorld || !hub->hubWorld->isLive()) {
        figures::add(figures::kRoomFrames, "Level1", "not available");
        return;
    }
    const int frames = 3000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        // Left and right along the bottom pipe, two seconds each way, clear of the openings.
        hub->joystick->directionCode = (i / 120) % 2 ? JoyRight : JoyLeft;
        engine.runFrame();
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figures::roomFrame(figures::kRoomFrames,
                       figures::text("Level1, rat gliding (ends at x %.1f)",
                                     hub->hubWorld->ratBody->GetPosition().x),
                       1000.0 * seconds / frames);
    engine.reset();
}
