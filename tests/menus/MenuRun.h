#pragma once

#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/SettingsStore.h"
#include "engine/headless/RecordedAudio.h"
#include "support/HeadlessGame.h"

// A headless game whose settings live in `settingsFile` (its own fresh file when empty) and
// whose sound is recorded.
struct MenuRun {
    explicit MenuRun(const std::string& settingsFile = "") {
        engine::SettingsStore::instance().setFilePath(settingsFile.empty() ? game.settingsPath()
                                                                           : settingsFile);
        audio = engine::Audio::instance().setDevice(std::make_unique<engine::RecordedAudio>());
    }
    ~MenuRun() { engine::Audio::instance().shutdown(); }
    MenuRun(const MenuRun&) = delete;
    MenuRun& operator=(const MenuRun&) = delete;

    engine::SettingsStore& settings() { return engine::SettingsStore::instance(); }
    // Starts in `scene` and lets its first frames pass.
    void start(const std::string& scene) {
        game.start(scene);
        game.runFrames(2);
    }

    HeadlessGame game;
    engine::RecordedAudio* audio = nullptr;
};
