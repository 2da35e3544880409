/*
 * Gives the control tests a running headless game whose sounds, log lines and scene changes can be
 * read back as plain values. SetUp starts the game first, then puts in the recorder and the log
 * sink, and only then runs the scene the tests add their nodes to. Sound and logging are
 * process-wide, so TearDown undoes both.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/headless/RecordedAudio.h"
#include "support/HeadlessGame.h"

// The headless game on an empty scene, with its own settings file, a fresh sound recorder and
// every log line kept.
class ControlsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        game.start("");
        engine::SettingsStore::instance().setFilePath(game.settingsPath());
        // The audio engine owns the recorder; the returned pointer is for reading only and must
        // not be used after shutdown.
        audio = engine::Audio::instance().setDevice(std::make_unique<engine::RecordedAudio>());
        engine::setLogSink([this](engine::LogLevel, const std::string&, const std::string& line) {
            logLines.push_back(line);
        });
        auto scene = engine::Scene::create();
        scene->setName("TestRoom");
        // Taken before the scene is moved away.
        root = scene.get();
        engine::Engine::instance().runWithScene(std::move(scene));
        game.runFrames(1);
    }
    void TearDown() override {
        // The sink points to this fixture and must not outlive it.
        engine::setLogSink(nullptr);
        engine::Audio::instance().shutdown();
    }

    bool played(const std::string& line) const {
        std::vector<std::string> lines = audio->lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The sounds started, by file name, in order.
    std::vector<std::string> effectsStarted() const {
        std::vector<std::string> names;
        for (const engine::AudioCall& call : audio->calls())
            if (call.kind == engine::AudioCall::Kind::PlayEffect) names.push_back(call.name);
        return names;
    }
    bool logged(const std::string& line) const {
        return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
    }
    // An empty string means that no scene change is under way.
    std::string incomingSceneName() const {
        engine::Scene* incoming = engine::Engine::instance().incomingScene();
        return incoming ? incoming->name() : std::string();
    }

    HeadlessGame game;
    engine::Node* root = nullptr;
    engine::RecordedAudio* audio = nullptr;
    std::vector<std::string> logLines;
};
