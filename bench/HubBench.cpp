#include "bench/HubBench.h"

#include <chrono>
#include <cstdio>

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
    std::printf("hub:\n");
    freshHeadlessEngine();
    engine::Engine& engine = engine::Engine::instance();
    AfterSplash::registerSharedAnimations();
    StaticInfo::resetAll();
    engine.runWithScene(engine::SceneRegistry::instance().create("Level1"));
    engine.runFrame();
    auto* hub = dynamic_cast<Level1*>(engine.runningScene()->children().front());
    if (!hub || !hub->hubWorld || !hub->hubWorld->isLive()) {
        std::printf("  Level1: not available\n");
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
    std::printf("  Level1, rat gliding, not drawn:  %7.4f ms a frame (rat ends at x %.1f)\n",
                1000.0 * seconds / frames, hub->hubWorld->ratBody->GetPosition().x);
    engine.reset();
}
