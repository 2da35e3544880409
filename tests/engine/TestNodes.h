/*
 * Gives engine tests nodes that log their updates, draws and notes as "label.event" in one list,
 * and a fixture that starts an empty scene to put them in. Since nodes share the list, it also
 * shows the order in which they ran.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "support/HeadlessGame.h"

// A node that writes what happens to it into a shared journal.
class JournalNode : public engine::Node {
  public:
    // The journal is held by reference, so it must exist whenever the node writes.
    JournalNode(std::string name, std::vector<std::string>& journal)
        : label_(std::move(name)), journal_(journal) {}
    void update(float) override { journal_.push_back(label_ + ".update"); }
    void draw(engine::Renderer&, const engine::Transform&, uint8_t opacity) override {
        journal_.push_back(label_ + ".draw");
        drawnOpacity = opacity;
    }
    void note(const std::string& what) { journal_.push_back(label_ + "." + what); }
    // Opacity of the latest draw; 0 until the first one.
    uint8_t drawnOpacity = 0;

  private:
    std::string label_;
    std::vector<std::string>& journal_;
};

inline std::unique_ptr<JournalNode> journalNode(const std::string& name,
                                                std::vector<std::string>& journal) {
    return std::make_unique<JournalNode>(name, journal);
}

// A running empty scene whose root the test fills, with a journal for JournalNodes.
struct SceneFixture : ::testing::Test {
    HeadlessGame game;
    std::vector<std::string> journal;
    engine::Node* root = nullptr;

    void SetUp() override {
        auto scene = engine::Scene::create();
        // Read before the move, which empties scene; the engine owns the node afterwards.
        root = scene.get();
        engine::Engine::instance().runWithScene(std::move(scene));
    }
};
