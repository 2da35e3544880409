#pragma once

#include <functional>
#include <vector>

namespace engine {

enum class KeyRole;
class MenuItem;
class Node;
class Renderer;

// The keyboard's and gamepad's way through the menus. The arrow keys move a focus between the
// items of the menus on screen, Enter (or the gamepad's south button) activates the focused item,
// and the back keys press the front-most item whose role is Back. The focus is drawn as a frame
// (the picture kPicture in nine slices) once a key is used and hidden again by a touch.
class KeyFocus {
  public:
    static constexpr const char* kPicture = "focus.png";
    // The running scene's nodes, front-most first.
    using NodesFrontFirst = std::function<std::vector<Node*>()>;

    // A key pressed, before the key listeners hear it; `typing` while a text field takes text.
    void keyPressed(int key, bool typing, const NodesFrontFirst& nodes);
    // A touch (or the mouse) hides the focus until the next key.
    void touched() { shown_ = false; }
    // Once a frame: a focus whose item has left the screen moves to the item it left before, if
    // that is back, else to the screen's first item.
    void refresh(const NodesFrontFirst& nodes);
    void draw(Renderer& renderer) const;
    // A node is going away.
    void forget(const Node* node);
    void reset();

    // The item the focus frame is drawn on, or null while it is hidden.
    MenuItem* focusedItem() const;

  private:
    static bool usable(const MenuItem* item);
    static std::vector<MenuItem*> candidates(const std::vector<Node*>& frontFirst);
    static MenuItem* firstItem(const std::vector<MenuItem*>& candidates);
    static MenuItem* withRole(const std::vector<Node*>& frontFirst, KeyRole role);
    MenuItem* neighbour(const std::vector<MenuItem*>& candidates, float dx, float dy) const;

    MenuItem* item_ = nullptr;
    MenuItem* left_ = nullptr;  // the focus before the screen changed
    bool shown_ = false;
};

}  // namespace engine
