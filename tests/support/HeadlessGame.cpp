/*
 * Runs the real game inside a test process, with a headless backend for the window and a recorder
 * for the sound. The constructor points the engine's process-wide singletons at this instance's
 * backend, audio device and settings file, and the destructor resets the engine and detaches the
 * backend and application. In between, a test calls launch or start to bring up a scene, queues
 * input and runs frames. Input methods other than tap only queue events, so frames must be run
 * before their effect is checked.
 */
#include "support/HeadlessGame.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/AfterSplash.h"
#include "app/GameApplication.h"
#include "app/StaticInfo.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneRegistry.h"
#include "engine/SettingsStore.h"

namespace {
// The process id keeps test programs running side by side apart, and the counter separates
// instances within one process: the second game of process 4242 gets
// nibblewick-test-4242-2/settings.json.
std::string freshSettingsPath() {
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("nibblewick-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(dir);
    return (dir / "settings.json").string();
}
}  // namespace

HeadlessGame::HeadlessGame(engine::Size window) : settingsPath_(freshSettingsPath()) {
    // A function-local static is initialised once, so the libraries start with the first game of
    // the process and later instances skip this.
    static bool librariesReady = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), TTF_Init(), true);
    (void)librariesReady;
    engine::setLogThreshold(engine::LogLevel::Warn);
    engine::Engine& engine = engine::Engine::instance();
    engine.reset();
    auto backend = std::make_unique<engine::HeadlessBackend>(window);
    // The raw pointer is taken before the move, which leaves the unique_ptr empty. The engine owns
    // the backend from then on.
    backend_ = backend.get();
    engine.setBackend(std::move(backend));
    engine::Files::instance().setRoot(NIBBLEWICK_RES_DIR);
    audio_ = engine::Audio::instance().setDevice(std::make_unique<engine::RecordedAudio>());
    engine::SettingsStore::instance().setFilePath(settingsPath_);
    StaticInfo::resetAll();
    // Rooms that reseed from the clock draw from this seed instead; tests may set another.
    engine::random::setFixedSeed(1);
    engine::random::seed(1);
}

HeadlessGame::~HeadlessGame() {
    engine::Engine& engine = engine::Engine::instance();
    engine.reset();
    // The application_ member is destroyed only after this body ends, so the engine drops its
    // pointer to it first.
    engine.setApplication(nullptr);
    engine.setBackend(nullptr);
    // With an error_code, a directory that cannot be removed is ignored instead of throwing out of
    // a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(settingsPath_).parent_path(), ignored);
}

void HeadlessGame::launch(const std::string& firstScene) {
    LaunchOptions options;
    options.scene = firstScene;
    options.hasSeed = true;
    options.seed = 1;
    options.settingsFile = settingsPath_;
    application_ = std::make_unique<GameApplication>(options);
    // The engine gets a plain pointer; application_ keeps the ownership and must outlive its use
    // there.
    engine::Engine::instance().setApplication(application_.get());
    application_->applicationDidFinishLaunching();
}

void HeadlessGame::start(const std::string& sceneName) {
    engine::Engine& engine = engine::Engine::instance();
    engine.setDesignResolution({800, 480});
    // runSeconds and runUntilScene count 60 frames to a second, so this interval must stay in step
    // with them.
    engine.setFrameInterval(1.0 / 60.0);
    GameApplication::applyResourceSet();
    AfterSplash::registerSharedAnimations();
    if (!sceneName.empty())
        engine.runWithScene(engine::SceneRegistry::instance().create(sceneName));
}

void HeadlessGame::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Engine::instance().runFrame();
}

void HeadlessGame::runSeconds(double seconds) {
    // Rounds to the nearest frame instead of cutting down: 0.01 s is 0.6 of a frame and runs one.
    runFrames(static_cast<int>(std::lround(seconds * 60.0)));
}

bool HeadlessGame::runUntilScene(const std::string& sceneName, double seconds) {
    engine::Engine& engine = engine::Engine::instance();
    for (int i = 0, frames = static_cast<int>(seconds * 60.0); i < frames; ++i) {
        // Checked before the frame is run, so a scene that is already up returns at once. A
        // matching name is not enough while a transition is still in progress.
        if (runningSceneName() == sceneName && !engine.isInTransition()) return true;
        engine.runFrame();
    }
    // The loop checks before each frame, so the outcome of the last one is looked at here. It is
    // also the only check when the limit is shorter than one frame.
    return runningSceneName() == sceneName && !engine.isInTransition();
}

void HeadlessGame::queue(engine::InputEvent::Kind kind, engine::Vec2 point, int key) {
    engine::InputEvent event;
    event.kind = kind;
    event.point = point;
    event.key = key;
    engine::Engine::instance().queueInput(event);
}

void HeadlessGame::touchDown(float x, float y) {
    queue(engine::InputEvent::Kind::TouchBegan, {x, y});
}
void HeadlessGame::touchMove(float x, float y) {
    queue(engine::InputEvent::Kind::TouchMoved, {x, y});
}
void HeadlessGame::touchUp(float x, float y) {
    queue(engine::InputEvent::Kind::TouchEnded, {x, y});
}

void HeadlessGame::tap(float x, float y) {
    touchDown(x, y);
    // Without this frame the press and the release would wait in the queue together and reach the
    // game in the same frame.
    runFrames(1);
    touchUp(x, y);
    runFrames(1);
}

// Counts over the whole recording, so a test of one step compares the count before and after it.
int HeadlessGame::effectsPlayed(const std::string& name) const {
    int count = 0;
    for (const engine::AudioCall& call : audio_->calls())
        if (call.kind == engine::AudioCall::Kind::PlayEffect && call.name == name) ++count;
    return count;
}

void HeadlessGame::keyDown(int key) {
    queue(engine::InputEvent::Kind::KeyPressed, {}, key);
}
void HeadlessGame::keyUp(int key) {
    queue(engine::InputEvent::Kind::KeyReleased, {}, key);
}

void HeadlessGame::padDown(engine::pad::Button button) {
    engine::Engine::instance().queueInput(engine::padEvent(button, true));
}
void HeadlessGame::padUp(engine::pad::Button button) {
    engine::Engine::instance().queueInput(engine::padEvent(button, false));
}

void HeadlessGame::resize(engine::Size window) {
    backend_->setFrameSize(window);
}

void HeadlessGame::type(const std::string& text) {
    engine::InputEvent event;
    event.kind = engine::InputEvent::Kind::Text;
    event.text = text;
    engine::Engine::instance().queueInput(event);
}

std::string HeadlessGame::runningSceneName() const {
    engine::Scene* scene = runningScene();
    // With no scene running the name is empty, which cannot match a scene name that runUntilScene
    // waits for.
    return scene ? scene->name() : std::string();
}

bool HeadlessGame::screenshot(const std::string& path) const {
    return engine::Engine::instance().saveScreenshot(path);
}
