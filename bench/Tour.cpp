/*
 * Sets up the engine singleton without a window and feeds it random input through the same event
 * queue for keys and taps. The constructor prepares backend, resources, settings and seeds, then
 * collects the scene lists; enter switches to a scene with fresh state, and frame queues the
 * monkey's input before running one engine frame. Since the engine is shared by the whole process,
 * one Tour should be alive at a time: both constructor and destructor reset it.
 */
#include "bench/Tour.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/AfterSplash.h"
#include "app/GameApplication.h"
#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "app/WorldProbe.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/SceneRegistry.h"
#include "engine/SettingsStore.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/RecordedAudio.h"

Tour::Tour(engine::Size window, uint32_t seed) : monkey_(seed) {
    engine::Engine& engine = engine::Engine::instance();
    engine.reset();
    engine.setBackend(std::make_unique<engine::HeadlessBackend>(window));
    engine.setDesignResolution({800, 480});
    engine.setFrameInterval(1.0 / 60.0);
    engine::Files::instance().setRoot(NIBBLEWICK_RES_DIR);
    GameApplication::applyResourceSet();
    AfterSplash::registerSharedAnimations();
    audio_ = engine::Audio::instance().setDevice(std::make_unique<engine::RecordedAudio>());
    // The process id keeps the settings of tours running at once in separate processes apart.
    settingsFolder_ =
        (std::filesystem::temp_directory_path() / ("nibblewick-tour-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(settingsFolder_);
    engine::SettingsStore::instance().setFilePath(settingsFolder_ + "/settings.json");
    engine::random::setFixedSeed(seed);
    engine::random::seed(seed);
    StaticInfo::resetAll();
    for (const char* name : SceneName::all())
        if (engine::SceneRegistry::instance().has(name)) scenes_.push_back(name);
    rooms_ = worldprobe::physicsRoomNames();
}

Tour::~Tour() {
    engine::Engine::instance().reset();
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(settingsFolder_, ignored);
}

void Tour::press(int key, bool down) {
    engine::InputEvent event;
    event.kind =
        down ? engine::InputEvent::Kind::KeyPressed : engine::InputEvent::Kind::KeyReleased;
    event.key = key;
    engine::Engine::instance().queueInput(event);
}

// Queues a release for each held key, so the presses made by frame are paired with releases before
// the list is emptied.
void Tour::letGo() {
    for (int key : held_) press(key, false);
    held_.clear();
}

void Tour::enter(const std::string& scene) {
    letGo();
    StaticInfo::resetAll();
    // Set after resetAll, which would otherwise have the last word on the global state.
    StaticInfo::GlobalTotalTime = StaticInfo::GlobalTimer = 1000;
    engine::Engine::instance().resume();
    // The recorder keeps every call for tests to read; over a long run that log is not the game's.
    audio_->clear();
    SceneFlow::goTo(scene.c_str(), 0);
}

void Tour::frame(bool draw) {
    using namespace engine::keys;
    std::uniform_int_distribution<int> percent(0, 99);
    // A new direction comes on about one frame in 25; until then the held keys stay down.
    if (percent(monkey_) < 4) {
        // Another direction: one arrow, two at once, or none.
        static const std::vector<std::vector<int>> directions = {
            {},         {Left},      {Right},      {Up},         {Down},
            {Left, Up}, {Right, Up}, {Left, Down}, {Right, Down}};
        letGo();
        // Of the 100 possible draws, 12 give index 0 (no arrow) and 11 give each of the other
        // eight.
        held_ = directions[percent(monkey_) % directions.size()];
        for (int key : held_) press(key, true);
    }
    // One roll picks at most one action: a jump on 2% of frames, Enter or Back on 0.2% (1% times
    // 20%), a tap on 0.3%. The second draw is made only when the roll is 2 or 3, so changing these
    // branches shifts the monkey's whole later sequence for a given seed.
    const int roll = percent(monkey_);
    engine::Engine& engine = engine::Engine::instance();
    if (roll < 2) {
        press(Space, true);
        press(Space, false);
    } else if (roll == 2 && percent(monkey_) < 20) {
        const int key = percent(monkey_) < 50 ? Enter : Back;
        press(key, true);
        press(key, false);
    } else if (roll == 3 && percent(monkey_) < 30) {
        // A tap anywhere on the design canvas.
        engine::InputEvent touch;
        // Draws of 0 to 99 give x from 0 to 792 and y from 0 to 475.2, inside the 800x480 canvas.
        touch.point = {static_cast<float>(percent(monkey_) * 8),
                       static_cast<float>(percent(monkey_) * 4.8)};
        touch.kind = engine::InputEvent::Kind::TouchBegan;
        engine.queueInput(touch);
        touch.kind = engine::InputEvent::Kind::TouchEnded;
        engine.queueInput(touch);
    }
    engine.runFrame();
    if (draw) engine.drawFrame();
}

void Tour::frames(int count, bool draw) {
    for (int i = 0; i < count; ++i) frame(draw);
}

const std::string& Tour::anyScene() {
    // Needs at least one registered scene, as the upper bound is size() - 1. The reference stays
    // valid as long as the Tour does.
    return scenes_[std::uniform_int_distribution<size_t>(0, scenes_.size() - 1)(monkey_)];
}
