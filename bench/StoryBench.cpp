#include "bench/StoryBench.h"
#include "bench/Figures.h"

#include <functional>

#include "bench/BenchSetup.h"
#include "controls/Joystick.h"
#include "controls/JoystickCodes.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "rooms/KitchenScene8.h"
#include "rooms/KitchenScene8Table.h"
#include "story/GardenScene.h"

namespace {

// Runs `frames` frames of the scene `name`, steering its joystick by the frame number, and
// prints the time a frame took.
template <class Host>
void measure(const char* name, const char* what, int frames,
             const std::function<void(Joystick&, int)>& steer) {
    auto* host = startScene<Host>(name);
    if (!host || !host->joystick || !host->room()->isLive()) {
        figures::add(figures::kRoomFrames, name, "not available");
        return;
    }
    const double ms = msPerFrame(frames, [&](int i) { steer(*host->joystick, i); });
    figures::roomFrame(figures::kRoomFrames, figures::text("%s, %s", name, what), ms);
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
