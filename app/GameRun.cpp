/*
 * Runs one whole game session, from finding the resource folder to shutting the libraries down.
 * runGame merges the command line with an optional script, installs a headless backend if asked,
 * hooks script playback and input recording into the engine and lets engine.run drive a
 * GameApplication. Afterwards it writes the screenshot, recording and state dump while the scene
 * still exists, and then tears everything down. Singletons such as Files, SettingsStore and Audio
 * must be set up before engine.run, because launching the application uses them.
 */
#include "app/GameRun.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/GameApplication.h"
#include "app/GameState.h"
#include "app/ResourceSets.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Script.h"
#include "engine/SettingsStore.h"
#include "engine/Texture.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/RecordedAudio.h"

namespace {

// "res" beside the program in the build, "../share/nibblewick" from an installed bin/ folder.
std::string defaultResourceRoot() {
    // SDL hands over a string that the caller must release with SDL_free, so it is copied into a
    // path first.
    char* base = SDL_GetBasePath();
    if (!base) return "res";
    const std::filesystem::path folder(base);
    SDL_free(base);
    std::error_code ignored;
    // The first folder that exists wins. For a program in /usr/bin the second candidate is
    // /usr/bin/../share/nibblewick, which lexically_normal shortens to /usr/share/nibblewick.
    for (const std::filesystem::path& root : {folder / "res", folder / "../share/nibblewick"})
        if (std::filesystem::is_directory(root, ignored)) return root.lexically_normal().string();
    // With neither folder present, the build location is returned anyway, and the check in runGame
    // then names it in its error message.
    return (folder / "res").string();
}

// The resource root holds the sounds and fonts ("music") and the three picture sets.
bool holdsGameFiles(const std::string& root) {
    // The overload with an error code returns false for a folder that cannot be examined, where
    // the plain one would throw.
    std::error_code ignored;
    for (const char* folder :
         {"music", kSmallResource.folder, kMediumResource.folder, kLargeResource.folder})
        if (!std::filesystem::is_directory(std::filesystem::path(root) / folder, ignored))
            return false;
    return true;
}

// A script (or replay) that cannot be read is left out with one log line: the run goes on
// without it.
std::optional<engine::Script> loadScript(const std::string& path) {
    if (path.empty()) return std::nullopt;
    engine::Script script;
    std::string error;
    if (!script.load(path, error)) {
        LOG_ERROR("script", "ignoring script \"%s\": %s", engine::printable(path, 160).c_str(),
                  error.c_str());
        return std::nullopt;
    }
    return script;
}

bool writeText(const std::string& path, const std::string& text) {
    // A stream that failed to open ignores the write and stays in its failed state, so the single
    // test below covers opening as well as writing.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int runGame(const LaunchOptions& given) {
    // A working copy, because the script, the headless defaults and the recording may still fill
    // in the scene, seed and frame count.
    LaunchOptions options = given;
    std::string root = options.resourceRoot.empty() ? defaultResourceRoot() : options.resourceRoot;
    // Tested before the image and font libraries start, so this early return has none of them to
    // shut down.
    if (!holdsGameFiles(root)) {
        LOG_ERROR("app", "\"%s\" does not hold the game's files (music, small, middle, high)",
                  engine::printable(root, 160).c_str());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TTF_Init();
    engine::Files::instance().setRoot(root);
    engine::Engine& engine = engine::Engine::instance();
    engine.setDebugDraw(options.debugDraw);

    std::optional<engine::Script> script =
        loadScript(options.scriptFile.empty() ? options.replayFile : options.scriptFile);
    if (script) {
        // The command line takes precedence: the script supplies the scene and the seed only where
        // the user gave none.
        if (options.scene.empty()) options.scene = script->startScene();
        if (!options.hasSeed && script->hasSeed()) {
            options.hasSeed = true;
            options.seed = script->seed();
        }
        // Applied before the application launches, so the first scene already sees these values. A
        // setting that is refused is logged and the others still take effect.
        for (const auto& step : script->initialSettings())
            if (!GameState::set(step.name, step.value))
                LOG_WARN("script", "cannot set %s to %s", engine::printable(step.name).c_str(),
                         engine::printable(step.value).c_str());
    }
    engine::SettingsStore::instance().setFilePath(options.settingsFile);
    if (options.headless) {
        // Headless runs are silent and remember what they would have played.
        engine::Audio::instance().setDevice(std::make_unique<engine::RecordedAudio>());
        // Installing a backend here is what keeps applicationDidFinishLaunching from opening a
        // window.
        engine.setBackend(std::make_unique<engine::HeadlessBackend>(engine::Size(
            static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight))));
        // Without --frames a headless run needs an end of its own: a script whose last frame is
        // 240 gives 241 frames, and no script gives 60.
        if (options.frames == 0) options.frames = script ? script->lastFrame() + 1 : 60;
    }

    // A recording starts from the same settings as the script it recorded.
    engine::Script::Settings settings;
    // Must be copied out now, because the script is moved into the player further down and its
    // steps cannot be relied on after that.
    if (script)
        for (const auto& step : script->initialSettings())
            settings.emplace_back(step.name, step.value);
    std::unique_ptr<engine::ScriptPlayer> player;
    if (script) {
        // With --dump-state a checkpoint prints the state there too, a line of JSON each.
        engine::ScriptPlayer::Reporter report;
        if (options.dumpState)
            report = [](const std::string& checkpoint) {
                engine::Scene* running = engine::Engine::instance().runningScene();
                std::printf("%s\n",
                            GameState::toJson(running ? running->name() : "", checkpoint).c_str());
            };
        player =
            std::make_unique<engine::ScriptPlayer>(std::move(*script), &GameState::set, report);
        // The hook refers to the local player, and the input observer below to the local list, so
        // both must outlive engine.run.
        engine.setFrameStartHook([&player](uint64_t frame) { player->atFrameStart(frame); });
    }
    std::vector<std::pair<uint64_t, engine::InputEvent>> recorded;
    if (!options.recordFile.empty() && !options.hasSeed) {
        // A recording replays the same only if every draw does: fix the seed of the run.
        options.hasSeed = true;
        // Chosen here rather than at launch so that the same number reaches both the application
        // and the recording. A seed from the command line or the script is kept.
        options.seed = static_cast<uint32_t>(std::time(nullptr));
    }
    if (!options.recordFile.empty())
        engine.setInputObserver([&recorded](uint64_t frame, const engine::InputEvent& event) {
            recorded.emplace_back(frame, event);
        });

    // The application takes its own copy of the options, so they must be final by this point.
    GameApplication application(options);
    int code = engine.run(application, options.frames);
    // Read before engine.reset, while the running scene can still be asked for its name.
    std::string sceneName = engine.runningScene() ? engine.runningScene()->name() : "";

    // The picture is taken inside the condition and only after a run that ended with code 0. A
    // failed screenshot leaves the exit code unchanged.
    if (code == 0 && !options.screenshotFile.empty() &&
        engine.saveScreenshot(options.screenshotFile))
        LOG_INFO("app", "screenshot written to %s",
                 engine::printable(options.screenshotFile, 160).c_str());
    // Written even when the run ended with an error code. A file that cannot be written is logged
    // and does not change the exit code.
    if (!options.recordFile.empty()) {
        std::string text = engine::Script::fromRecording(recorded, options.seed, options.scene,
                                                         engine.frameCount(), settings);
        if (!writeText(options.recordFile, text))
            LOG_ERROR("app", "cannot write the recording \"%s\"",
                      engine::printable(options.recordFile, 160).c_str());
    }
    if (options.dumpState) std::printf("%s\n", GameState::toJson(sceneName).c_str());

    // The order matters: the engine's state, backend, sound, textures and fonts go before the
    // libraries beneath them, since a font must not be closed after TTF_Quit.
    engine.reset();
    engine.setBackend(nullptr);
    engine::Audio::instance().shutdown();
    engine::TextureCache::instance().clear();
    engine::closeFonts();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return code;
}
