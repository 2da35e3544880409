#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Picture.h"

namespace engine {

class MenuItem;
using MenuCallback = std::function<void(MenuItem*)>;

// What a key does to an item while the item is on screen, wherever the key focus is.
enum class KeyRole {
    None,
    Back,    // Escape, Backspace outside text fields, the gamepad's east and start buttons
    Confirm  // Enter and the gamepad's south button, when no item has the key focus
};

// A tappable item: pressed when a touch begins on it, activated when that touch ends on it (or
// by the keys, see KeyFocus).
class MenuItem : public Node {
  public:
    explicit MenuItem(MenuCallback callback);
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
    // Pictures shown as buttons have nothing to do; the key focus passes them by.
    bool hasAction() const { return static_cast<bool>(callback_); }
    void setKeyRole(KeyRole role) { keyRole_ = role; }
    KeyRole keyRole() const { return keyRole_; }
    // The item's hit rectangle in its own coordinates.
    virtual Rect hitRect() const { return {0, 0, contentSize().width, contentSize().height}; }
    virtual void selected() { isSelected_ = true; }
    virtual void unselected() { isSelected_ = false; }
    virtual void activate();
    bool isSelected() const { return isSelected_; }

  private:
    MenuCallback callback_;
    bool enabled_ = true;
    bool isSelected_ = false;
    KeyRole keyRole_ = KeyRole::None;
};

// An item of pictures: normal, pressed and (optional) disabled.
class MenuItemPicture : public MenuItem {
  public:
    static std::unique_ptr<MenuItemPicture> create(std::unique_ptr<Picture> normal,
                                                   std::unique_ptr<Picture> pressed,
                                                   MenuCallback callback,
                                                   std::unique_ptr<Picture> disabled = nullptr);
    // Shorthand: the same file for normal and pressed.
    static std::unique_ptr<MenuItemPicture> create(const std::string& normal,
                                                   const std::string& pressed,
                                                   MenuCallback callback);
    Picture* normalPicture() const { return normal_; }
    Picture* pressedPicture() const { return pressed_; }
    void selected() override;
    void unselected() override;

    explicit MenuItemPicture(MenuCallback callback);

  private:
    void showState();
    Picture* normal_ = nullptr;
    Picture* pressed_ = nullptr;
    Picture* disabled_ = nullptr;
};

// An item showing a label; it grows a little while pressed.
class MenuItemLabel : public MenuItem {
  public:
    static std::unique_ptr<MenuItemLabel> create(std::unique_ptr<Label> label,
                                                 MenuCallback callback);
    Label* label() const { return label_; }
    Rect hitRect() const override;
    void selected() override;
    void unselected() override;

    explicit MenuItemLabel(MenuCallback callback);

  private:
    Label* label_ = nullptr;
    float restScale_ = 1;
};

// Cycles through its sub-items on each tap and then calls back; the shown item is the state.
class MenuItemToggle : public MenuItem {
  public:
    static std::unique_ptr<MenuItemToggle> create(MenuCallback callback,
                                                  std::vector<std::unique_ptr<MenuItem>> items);
    int selectedIndex() const { return index_; }
    void setSelectedIndex(int index);
    Rect hitRect() const override;
    void activate() override;
    void selected() override;
    void unselected() override;

    explicit MenuItemToggle(MenuCallback callback);

  private:
    std::vector<MenuItem*> items_;
    int index_ = 0;
};

// Holds items and turns taps into their callbacks. It sits at the centre of the design area by
// default, with its origin there; items are placed relative to it. A touch that presses an item
// is not offered to listeners behind the menu.
class Menu : public Layer {
  public:
    static std::unique_ptr<Menu> create();
    template <class T>
    T* addItem(std::unique_ptr<T> item, int localDepth = 0) {
        return addChild(std::move(item), localDepth);
    }
    // The arrow keys move the key focus between the items of every menu on screen, except those
    // of a menu that sits over play, where the arrows steer (a room's pause button).
    void setKeyNavigable(bool on) { keyNavigable_ = on; }
    bool isKeyNavigable() const { return keyNavigable_; }
    Menu();

  private:
    MenuItem* itemAt(Vec2 worldPoint) const;
    bool stillHolds(MenuItem* item) const;
    MenuItem* pressed_ = nullptr;
    bool keyNavigable_ = true;
};

}  // namespace engine
