/*
 * Turns touches into item callbacks. A menu claims a touch that begins on one of its items, marks
 * that item selected, moves the selection as the finger slides, and on release unselects the item
 * and activates it if the finger is still over it. Items own their look and their hit rectangle,
 * while the menu keeps one plain pointer to the pressed item and checks it against its children
 * before use, because items can be removed during a touch.
 */
#include "engine/Menu.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Input.h"

namespace engine {

// --- items ---------------------------------------------------------------------------------------

MenuItem::MenuItem(MenuCallback callback) : callback_(std::move(callback)) {
    setAnchor({0.5f, 0.5f});
}

void MenuItem::activate() {
    if (enabled_ && callback_) callback_(this);
}

MenuItemPicture::MenuItemPicture(MenuCallback callback) : MenuItem(std::move(callback)) {}

std::unique_ptr<MenuItemPicture> MenuItemPicture::create(std::unique_ptr<Picture> normal,
                                                         std::unique_ptr<Picture> pressed,
                                                         MenuCallback callback,
                                                         std::unique_ptr<Picture> disabled) {
    auto item = std::make_unique<MenuItemPicture>(std::move(callback));
    auto place = [&item](std::unique_ptr<Picture> picture) -> Picture* {
        if (!picture) return nullptr;
        picture->setAnchor({0, 0});
        picture->setPosition(0, 0);
        return item->addChild(std::move(picture));
    };
    item->normal_ = place(std::move(normal));
    item->pressed_ = place(std::move(pressed));
    item->disabled_ = place(std::move(disabled));
    // The normal picture alone sets the size, so the hit area stays the same whichever picture is
    // showing.
    if (item->normal_) item->setContentSize(item->normal_->contentSize());
    item->showState();
    return item;
}

std::unique_ptr<MenuItemPicture> MenuItemPicture::create(const std::string& normal,
                                                         const std::string& pressed,
                                                         MenuCallback callback) {
    return create(Picture::create(normal), Picture::create(pressed), std::move(callback));
}

void MenuItemPicture::showState() {
    // A missing picture never hides the others: without a pressed or disabled one, the normal
    // picture stays visible in that state. Disabled wins over pressed.
    bool usePressed = isSelected() && pressed_;
    bool useDisabled = !isEnabled() && disabled_;
    if (normal_) normal_->setVisible(!usePressed && !useDisabled);
    if (pressed_) pressed_->setVisible(usePressed && !useDisabled);
    if (disabled_) disabled_->setVisible(useDisabled);
}

void MenuItemPicture::selected() {
    MenuItem::selected();
    showState();
}

void MenuItemPicture::unselected() {
    MenuItem::unselected();
    showState();
}

MenuItemLabel::MenuItemLabel(MenuCallback callback) : MenuItem(std::move(callback)) {}

std::unique_ptr<MenuItemLabel> MenuItemLabel::create(std::unique_ptr<Label> label,
                                                     MenuCallback callback) {
    auto item = std::make_unique<MenuItemLabel>(std::move(callback));
    if (label) {
        label->setAnchor({0, 0});
        label->setPosition(0, 0);
        item->label_ = item->addChild(std::move(label));
        item->setContentSize(item->label_->contentSize());
    }
    return item;
}

Rect MenuItemLabel::hitRect() const {
    // Asks the label each time, since its size changes with its text while the item's content size
    // was set at creation.
    Size size = label_ ? label_->contentSize() : contentSize();
    return {0, 0, size.width, size.height};
}

void MenuItemLabel::selected() {
    MenuItem::selected();
    // Remembers the scale at the moment of pressing, so an item scaled to 0.8 grows to 0.88 and
    // returns to 0.8. Each call should be paired with `unselected`.
    restScale_ = scale();
    setScale(restScale_ * 1.1f);
}

void MenuItemLabel::unselected() {
    MenuItem::unselected();
    setScale(restScale_);
}

MenuItemToggle::MenuItemToggle(MenuCallback callback) : MenuItem(std::move(callback)) {}

std::unique_ptr<MenuItemToggle> MenuItemToggle::create(
    MenuCallback callback, std::vector<std::unique_ptr<MenuItem>> items) {
    auto toggle = std::make_unique<MenuItemToggle>(std::move(callback));
    for (auto& item : items) {
        // Null entries are dropped, so indices count only the items kept.
        if (!item) continue;
        item->setAnchor({0, 0});
        item->setPosition(0, 0);
        toggle->items_.push_back(toggle->addChild(std::move(item)));
    }
    toggle->setSelectedIndex(0);
    return toggle;
}

void MenuItemToggle::setSelectedIndex(int index) {
    // An empty toggle has no valid index, and the clamp below needs an upper bound of at least 0.
    // With three items, index 5 becomes 2.
    if (items_.empty()) return;
    index_ = std::clamp(index, 0, static_cast<int>(items_.size()) - 1);
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->setVisible(static_cast<int>(i) == index_);
    setContentSize(items_[index_]->contentSize());
}

Rect MenuItemToggle::hitRect() const {
    return items_.empty() ? MenuItem::hitRect() : items_[index_]->hitRect();
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    // Steps before calling back, so the callback reads the new index; with three items, 2 wraps to
    // 0. The sub-items' own callbacks are not called.
    if (!items_.empty()) setSelectedIndex((index_ + 1) % static_cast<int>(items_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (!items_.empty()) items_[index_]->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (!items_.empty()) items_[index_]->unselected();
}

// --- menu ----------------------------------------------------------------------------------------

Menu::Menu() {
    Size design = Engine::instance().designSize();
    setPosition(design.width * 0.5f, design.height * 0.5f);
    TouchListener listener;
    listener.swallow = true;
    listener.began = [this](const Touch& touch) {
        // Returning false leaves the touch unclaimed; only a touch that presses an item is
        // swallowed.
        if (!isShownOnScreen()) return false;
        pressed_ = itemAt(touch.location);
        if (!pressed_) return false;
        pressed_->selected();
        return true;
    };
    listener.moved = [this](const Touch& touch) {
        MenuItem* under = itemAt(touch.location);
        // The touch stays with the menu when it slides off every item: `pressed_` is then null,
        // and sliding onto an item selects that one.
        if (under == pressed_) return;
        if (stillHolds(pressed_)) pressed_->unselected();
        pressed_ = under;
        if (pressed_) pressed_->selected();
    };
    listener.ended = [this](const Touch& touch) {
        MenuItem* item = pressed_;
        // Cleared first, because the callback may change or remove items.
        pressed_ = nullptr;
        if (!stillHolds(item)) return;
        // Must come before `activate`: a toggle passes this to its shown sub-item, and activating
        // changes which one that is. It also returns a label to its resting scale before the hit
        // test below.
        item->unselected();
        if (itemAt(touch.location) == item) item->activate();
    };
    listener.cancelled = [this](const Touch&) {
        if (stillHolds(pressed_)) pressed_->unselected();
        pressed_ = nullptr;
    };
    addTouchListener(listener);
}

std::unique_ptr<Menu> Menu::create() {
    return std::make_unique<Menu>();
}

bool Menu::stillHolds(MenuItem* item) const {
    if (!item) return false;
    const auto& kids = children();
    // Compares addresses only, so `item` may point to a node that has since been destroyed.
    return std::find(kids.begin(), kids.end(), item) != kids.end();
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    const auto& kids = children();
    // Searches from the last child back, so where items overlap the later one takes the touch.
    // Hidden and disabled items are passed over and do not block those beneath.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->hitRect().contains(item->convertToNodeSpace(worldPoint))) return item;
    }
    return nullptr;
}

}  // namespace engine
