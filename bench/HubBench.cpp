/*
 * Times the hub scene while a scripted joystick moves the rat, and adds one row to the table. If
 * the scene does not start with a live world, the row says so and nothing is timed.
 */
#include "bench/HubBench.h"
#include "bench/Figures.h"

#include "bench/BenchSetup.h"
#include "controls/Joystick.h"
#include "controls/JoystickCodes.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "story/HubWorld.h"
#include "story/Level1.h"

void runHubBenchmarks() {
    engine::setLogThreshold(engine::LogLevel::Error);
    auto* hub = startScene<Level1>("Level1");
    if (!hub || !hub->hubWorld || !hub->hubWorld->isLive()) {
        figures::add(figures::kRoomFrames, "Level1", "not available");
        return;
    }
    // Frames 0 to 119 go left, 120 to 239 right, and so on; 3000 frames make 25 such stretches,
    // the last one to the left.
    const double ms = msPerFrame(3000, [hub](int i) {
        // Left and right along the bottom pipe, two seconds each way, clear of the openings.
        hub->joystick->directionCode = (i / 120) % 2 ? JoyRight : JoyLeft;
    });
    // The body's position is read before the reset below ends the scene.
    figures::roomFrame(figures::kRoomFrames,
                       figures::text("Level1, rat gliding (ends at x %.1f)",
                                     hub->hubWorld->ratBody->GetPosition().x),
                       ms);
    engine::Engine::instance().reset();
}
