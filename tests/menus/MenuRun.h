#pragma once

#include <string>

#include "engine/SettingsStore.h"
#include "engine/headless/RecordedAudio.h"
#include "support/HeadlessGame.h"

// A headless game on the menus, with its settings in `settingsFile` when one is given (so two
// runs can share it, as two starts of the game do) and its sound recorded.
struct MenuRun {
    explicit MenuRun(const std::string& settingsFile = "", engine::Size window = {800, 480})
        : game(window) {
        if (!settingsFile.empty()) engine::SettingsStore::instance().setFilePath(settingsFile);
    }

    engine::SettingsStore& settings() { return engine::SettingsStore::instance(); }
    // Starts in `scene` and lets its first frames pass.
    void start(const std::string& scene) {
        game.start(scene);
        game.runFrames(2);
    }

    HeadlessGame game;
    engine::RecordedAudio& audio = game.audio();
};
