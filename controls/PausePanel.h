#pragma once

#include "engine/Menu.h"

namespace engine {
class Node;
class Picture;
}  // namespace engine

// The pause panel of the rooms' HUD and of the hub: a dark veil over the visible area, a plaque
// titled "Paused", and the resume and back-to-menu buttons on it, all hidden until shown. The
// buttons sit in a menu the engine centres, at the visible origin's x -100 and +100; the plaque
// lies behind them, centred between the two.
struct PausePanel {
    engine::Picture* veil = nullptr;
    engine::Node* plaque = nullptr;
    engine::Menu* buttons = nullptr;
    engine::MenuItem* resumeItem = nullptr;
    engine::MenuItem* menuItem = nullptr;

    // Adds the panel's parts to `parent`: the veil at depth 400, the plaque at 450 and the
    // buttons' menu at 500. The resume button is the one the back keys press.
    static PausePanel addTo(engine::Node& parent, engine::MenuCallback resume,
                            engine::MenuCallback backToMenu);

    // Fits the veil and the buttons to the visible area again.
    void layOut() const;
    void show(bool shown) const;
    bool shown() const;

    // The pause button's work: the game pauses and the panel shows; false when it already showed.
    bool pause() const;
    // The resume button's: the game goes on and the panel hides.
    void resume() const;
    // The back-to-menu button's: the game goes on under the fade to the main menu.
    static void backToMenu(float fade);
};

// The pause button that opens the panel, hanging from the top right corner of the visible area;
// the back keys press it. Its menu takes no arrows, since they steer the rat.
struct PauseButton {
    engine::MenuItem* item = nullptr;
    engine::Menu* menu = nullptr;

    // Adds the button's menu to `parent` at `depth`; nothing when its picture is missing.
    static PauseButton addTo(engine::Node& parent, engine::MenuCallback pause, int depth);
    void layOut() const;
};
