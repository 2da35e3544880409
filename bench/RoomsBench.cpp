#include "bench/RoomsBench.h"
#include "bench/Figures.h"

#include "bench/BenchSetup.h"

#include <chrono>

#include "app/StaticInfo.h"
#include "controls/Joystick.h"
#include "controls/JoystickCodes.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "rooms/BathroomHost.h"
#include "rooms/BathroomRoom.h"
#include "rooms/KitchenHost.h"
#include "rooms/KitchenRoom.h"
#include "rooms/LobbyHost.h"

namespace {

constexpr int kFrames = 3000;

void measureBathroom(const char* name) {
    // From the lobby, where the rat walks at once.
    auto* bathroom = startScene<BathroomHost>(name, EntryRoute::FromLobbyToBathroom);
    if (!bathroom || !bathroom->joystick || !bathroom->room()->isLive()) {
        figures::add(figures::kRoomFrames, name, "not available");
        return;
    }
    const double ms = msPerFrame(kFrames, [bathroom](int i) {
        // Back and forth in front of the door, a second each way.
        bathroom->joystick->directionCode = (i / 60) % 2 ? JoyRight : JoyLeft;
    });
    figures::roomFrame(figures::kRoomFrames,
                       figures::text("%s, rat walking (ends at x %.1f)", name,
                                     bathroom->room()->rat.ratBody->GetPosition().x),
                       ms);
}

void measureLobby(const char* name) {
    auto* lobby = startScene<LobbyHost>(name);
    if (!lobby || !lobby->joystick || !lobby->room()->isLive()) {
        figures::add(figures::kRoomFrames, name, "not available");
        return;
    }
    const double ms = msPerFrame(kFrames, [lobby](int i) {
        // Up and down the free strip by the bathroom door, a second each way, jumping now and
        // then: the traps' sensors, the walkers and the jump all take their part.
        lobby->joystick->directionCode = (i / 60) % 2 ? JoyUp : JoyDown;
        lobby->joystick->jumpCode = i % 90 < 2 ? JoyJump : JoyNone;
    });
    figures::roomFrame(figures::kRoomFrames,
                       figures::text("%s, rat walking (ends at y %.1f)", name,
                                     lobby->room()->rat.ratBody->GetPosition().y),
                       ms);
}

// One ride up the kitchen's pole, from getting on to the top stop; the frames of the ride are
// timed.
double kitchenClimbSeconds(const char* name, int& frames) {
    auto* kitchen = startScene<KitchenHost>(name);
    if (!kitchen || !kitchen->joystick || !kitchen->room()->isLive()) return -1;
    engine::Engine& engine = engine::Engine::instance();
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
