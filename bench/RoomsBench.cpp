#include "bench/RoomsBench.h"

#include "bench/BenchSetup.h"

#include <chrono>
#include <cstdio>

#include "app/AfterSplash.h"
#include "app/GameApplication.h"
#include "app/StaticInfo.h"
#include "controls/Joystick.h"
#include "controls/JoystickCodes.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "engine/headless/HeadlessBackend.h"
#include "rooms/BathroomHost.h"
#include "rooms/BathroomRoom.h"

namespace {

void measureBathroom(const char* host) {
    freshHeadlessEngine();
    engine::Engine& engine = engine::Engine::instance();
    AfterSplash::registerSharedAnimations();
    StaticInfo::resetAll();
    StaticInfo::fromWhere = 2;  // from the lobby, where the rat walks at once
    StaticInfo::GlobalTotalTime = StaticInfo::GlobalTimer = 1000;
    engine.runWithScene(engine::SceneRegistry::instance().create(host));
    engine.runFrame();
    auto* bathroom = dynamic_cast<BathroomHost*>(engine.runningScene()->children().front());
    if (!bathroom || !bathroom->joystick || !bathroom->room()->isLive()) {
        std::printf("  %s: not available\n", host);
        return;
    }
    const int frames = 3000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        // Back and forth in front of the door, a second each way.
        bathroom->joystick->directionCode = (i / 60) % 2 ? JoyRight : JoyLeft;
        engine.runFrame();
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("  %s, rat walking, not drawn:  %7.4f ms a frame (rat ends at x %.1f)\n", host,
                1000.0 * seconds / frames, bathroom->room()->rat.ratBody->GetPosition().x);
}

}  // namespace

void runRoomsBenchmarks() {
    engine::setLogThreshold(engine::LogLevel::Error);
    std::printf("rooms:\n");
    measureBathroom("BathR1");
    measureBathroom("BathR3");
    engine::Engine::instance().reset();
}
