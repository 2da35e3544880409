#include "bench/StoryBench.h"
#include "bench/Figures.h"

#include <chrono>
#include <functional>

#include "app/AfterSplash.h"
#include "app/StaticInfo.h"
#include "bench/BenchSetup.h"
#include "controls/Joystick.h"
#include "controls/JoystickCodes.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "rooms/KitchenScene8.h"
#include "rooms/KitchenScene8Table.h"
#include "story/GardenScene.h"

namespace {

// Runs `frames` frames of the scene `name`, steering its joystick by the frame number, and
// prints the time a frame took.
template <class Host>
void measure(const char* name, const char* what, int frames,
             const std::function<void(Joystick&, int)>& steer) {
    freshHeadlessEngine();
    engine::Engine& engine = engine::Engine::instance();
    AfterSplash::registerSharedAnimations();
    StaticInfo::resetAll();
    StaticInfo::GlobalTotalTime = StaticInfo::GlobalTimer = 1000;
    engine.runWithScene(engine::SceneRegistry::instance().create(name));
    engine.runFrame();
    auto* host = dynamic_cast<Host*>(engine.runningScene()->children().front());
    if (!host || !host->joystick || !host->room()->isLive()) {
        figures::add(figures::kRoomFrames, name, "not available");
        return;
    }
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        steer(*host->joystick, i);
        engine.runFrame();
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figures::roomFrame(figures::kRoomFrames, figures::text("%s, %s", name, what),
                       1000.0 * seconds / frames);
}

}  // namespace

void runStoryBenchmarks() {
    engine::setLogThreshold(engine::LogLevel::Error);
    // The entry jump, then up and down past the roses' beds, a second each way.
    measure<GardenScene>(
        "GardenScene", "rat walking among the roses", 3000, [](Joystick& pad, int i) {
            pad.jumpCode = i < 2 ? JoyJump : JoyNone;
            pad.directionCode = i < 120 ? JoyNone : (i / 60) % 2 ? JoyUpRight : JoyDownRight;
        });
    // Back and forth along the floor past the first climbing place.
    measure<KitchenScene8Table>(
        "KitchenScene8Table", "rat walking the floor", 3000,
        [](Joystick& pad, int i) { pad.directionCode = (i / 120) % 2 ? JoyLeft : JoyRight; });
    // Kitchen 8's floor between the doorway and the table, with a jump each way.
    measure<KitchenScene8>("KitchenScene8", "rat walking and jumping on the floor", 3000,
                           [](Joystick& pad, int i) {
                               pad.directionCode = (i / 120) % 2 ? JoyLeft : JoyRight;
                               pad.jumpCode = i % 120 == 60 ? JoyJump : JoyNone;
                           });
    engine::Engine::instance().reset();
}
