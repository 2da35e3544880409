#include "bench/RoomsBench.h"
#include "bench/Figures.h"

#include "bench/BenchSetup.h"

#include <chrono>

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
#include "rooms/KitchenHost.h"
#include "rooms/KitchenRoom.h"
#include "rooms/LobbyHost.h"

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
        figures::add(figures::kRoomFrames, host, "not available");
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
    figures::roomFrame(figures::kRoomFrames,
                       figures::text("%s, rat walking (ends at x %.1f)", host,
                                     bathroom->room()->rat.ratBody->GetPosition().x),
                       1000.0 * seconds / frames);
}

void measureLobby(const char* host) {
    freshHeadlessEngine();
    engine::Engine& engine = engine::Engine::instance();
    AfterSplash::registerSharedAnimations();
    StaticInfo::resetAll();
    StaticInfo::GlobalTotalTime = StaticInfo::GlobalTimer = 1000;
    engine.runWithScene(engine::SceneRegistry::instance().create(host));
    engine.runFrame();
    auto* lobby = dynamic_cast<LobbyHost*>(engine.runningScene()->children().front());
    if (!lobby || !lobby->joystick || !lobby->room()->isLive()) {
        figures::add(figures::kRoomFrames, host, "not available");
        return;
    }
    const int frames = 3000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        // Up and down the free strip by the bathroom door, a second each way, jumping now and
        // then: the traps' sensors, the walkers and the jump all take their part.
        lobby->joystick->directionCode = (i / 60) % 2 ? JoyUp : JoyDown;
        lobby->joystick->jumpCode = i % 90 < 2 ? JoyJump : JoyNone;
        engine.runFrame();
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figures::roomFrame(figures::kRoomFrames,
                       figures::text("%s, rat walking (ends at y %.1f)", host,
                                     lobby->room()->rat.ratBody->GetPosition().y),
                       1000.0 * seconds / frames);
}

// One ride up the kitchen's pole, from getting on to the top stop; the frames of the ride are
// timed.
double kitchenClimbSeconds(const char* host, int& frames) {
    freshHeadlessEngine();
    engine::Engine& engine = engine::Engine::instance();
    AfterSplash::registerSharedAnimations();
    StaticInfo::resetAll();
    StaticInfo::GlobalTotalTime = StaticInfo::GlobalTimer = 1000;
    engine.runWithScene(engine::SceneRegistry::instance().create(host));
    engine.runFrame();
    auto* kitchen = dynamic_cast<KitchenHost*>(engine.runningScene()->children().front());
    if (!kitchen || !kitchen->joystick || !kitchen->room()->isLive()) return -1;
    KitchenRoom& room = *kitchen->room();
    room.rat.teleport({10.2f, -17.5f});  // beside the pole's foot
    for (int i = 0; i < 3; ++i) engine.runFrame();
    kitchen->joystick->directionCode = JoyAction;
    for (int i = 0; i < 3; ++i) engine.runFrame();
    kitchen->joystick->directionCode = JoyUp;
    auto start = std::chrono::steady_clock::now();
    while (!room.arrivedOnTop && frames < 100000) {
        engine.runFrame();
        ++frames;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void measureKitchen(const char* host) {
    int frames = 0;
    double seconds = 0;
    for (int ride = 0; ride < 20; ++ride) {
        double one = kitchenClimbSeconds(host, frames);
        if (one < 0) {
            figures::add(figures::kRoomFrames, host, "not available");
            return;
        }
        seconds += one;
    }
    figures::roomFrame(figures::kRoomFrames,
                       figures::text("%s, rat climbing (%d frames)", host, frames),
                       1000.0 * seconds / frames);
}

}  // namespace

void runRoomsBenchmarks() {
    engine::setLogThreshold(engine::LogLevel::Error);
    measureBathroom("BathR1");
    measureBathroom("BathR3");
    measureLobby("LobbyScene5");
    measureKitchen("KitchenScene");
    measureKitchen("KitchenScene6");
    engine::Engine::instance().reset();
}
