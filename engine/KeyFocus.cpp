/*
 * Moves a focus among menu items by key and draws a frame around the focused one. keyPressed
 * fetches the nodes through a callback, filters them with usable, then activates an item or moves
 * item_. refresh picks a new item once the current one stops being usable, and draw shows whatever
 * focusedItem returns. item_ and left_ are plain pointers that own nothing, so forget must hear of
 * a node before it is destroyed.
 */
#include "engine/KeyFocus.h"

#include <cmath>
#include <limits>

#include "engine/Input.h"
#include "engine/Menu.h"
#include "engine/NineSlice.h"
#include "engine/Texture.h"

namespace engine {

namespace {

constexpr float kFrameMargin = 8;  // points around the item's rectangle, in the item's own space
// A neighbour straight ahead wins over a nearer one off to the side.
constexpr float kSidewaysWeight = 2;

Vec2 middleOf(const MenuItem* item) {
    Rect hit = item->hitRect();
    return item->convertToWorldSpace(
        {hit.minX() + hit.size.width * 0.5f, hit.minY() + hit.size.height * 0.5f});
}

bool activatesFocus(int key) {
    return key == keys::Enter || key == keys::PadSouth;
}

}  // namespace

// Asked again at each use, since an item can be hidden or disabled at any time. Null gives false,
// so a failed cast or an empty item_ needs no check by the caller.
bool KeyFocus::usable(const MenuItem* item) {
    if (!item || !item->isRunning() || !item->isShownOnScreen() || !item->isEnabled() ||
        !item->hasAction())
        return false;
    auto* menu = dynamic_cast<const Menu*>(item->parent());
    return menu && menu->isKeyNavigable();
}

std::vector<MenuItem*> KeyFocus::candidates(const std::vector<Node*>& frontFirst) {
    std::vector<MenuItem*> found;
    for (Node* node : frontFirst) {
        auto* item = dynamic_cast<MenuItem*>(node);
        if (usable(item)) found.push_back(item);
    }
    return found;
}

// Relies on the candidates having passed usable, which guarantees that each has a parent menu.
MenuItem* KeyFocus::firstItem(const std::vector<MenuItem*>& candidates) {
    if (candidates.empty()) return nullptr;
    // The front-most menu's first item in its own order.
    const Node* menu = candidates.front()->parent();
    for (Node* child : menu->children())
        for (MenuItem* item : candidates)
            if (item == child) return item;
    return candidates.front();
}

// Looser than usable: it asks for neither an action nor a key-navigable menu, so an item the
// arrows cannot reach can still be found by its role.
MenuItem* KeyFocus::withRole(const std::vector<Node*>& frontFirst, KeyRole role) {
    for (Node* node : frontFirst) {
        auto* item = dynamic_cast<MenuItem*>(node);
        if (item && item->keyRole() == role && item->isRunning() && item->isShownOnScreen() &&
            item->isEnabled())
            return item;
    }
    return nullptr;
}

MenuItem* KeyFocus::neighbour(const std::vector<MenuItem*>& candidates, float dx, float dy) const {
    Vec2 from = middleOf(item_);
    MenuItem* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (MenuItem* item : candidates) {
        if (item == item_) continue;
        Vec2 d = middleOf(item) - from;
        float ahead = d.x * dx + d.y * dy;
        // Drops items behind, level with or less than one point ahead of the focus.
        if (ahead < 1) continue;
        // The distance ahead plus twice the distance sideways. Going right, an item at (100, 0)
        // from the focus scores 100 and one at (40, 40) scores 40 + 2 * 40 = 120, so the straight
        // one wins.
        float score = ahead + kSidewaysWeight * std::fabs(d.x * dy - d.y * dx);
        if (score < bestScore) {
            bestScore = score;
            best = item;
        }
    }
    return best;
}

void KeyFocus::keyPressed(int key, bool typing, const NodesFrontFirst& nodes) {
    bool back = key == keys::Back || (key == keys::Backspace && !typing);
    // Other keys leave before the node list is built and do not reveal the focus.
    if (!back && !keys::isArrow(key) && !activatesFocus(key)) return;
    std::vector<Node*> frontFirst = nodes();
    if (back) {
        if (MenuItem* item = withRole(frontFirst, KeyRole::Back)) item->activate();
        shown_ = true;
        return;
    }
    std::vector<MenuItem*> all = candidates(frontFirst);
    // Must be read before shown_ is set, or a key that should only reveal the focus would also
    // activate or move it.
    bool wasShown = shown_ && usable(item_);
    shown_ = true;
    if (activatesFocus(key)) {
        if (wasShown) {
            item_->activate();
        } else if (MenuItem* ok = withRole(frontFirst, KeyRole::Confirm)) {
            ok->activate();
        } else {
            item_ = firstItem(all);  // the first press shows where the focus is
        }
        return;
    }
    if (!wasShown) {
        item_ = firstItem(all);
        return;
    }
    float dx = key == keys::Left ? -1 : key == keys::Right ? 1 : 0;
    float dy = key == keys::Down ? -1 : key == keys::Up ? 1 : 0;
    // With nothing in that direction the focus stays put; it does not wrap around.
    if (MenuItem* next = neighbour(all, dx, dy)) item_ = next;
}

void KeyFocus::refresh(const NodesFrontFirst& nodes) {
    if (!shown_ || usable(item_)) return;
    // Back from a screen, the focus is where it was when the screen opened.
    MenuItem* gone = item_;
    // If a dialog covers item A, the focus goes to the dialog's first item B and left_ keeps A.
    // When B goes and A is usable again, A gets the focus back.
    item_ = usable(left_) ? left_ : firstItem(candidates(nodes()));
    left_ = gone;
}

void KeyFocus::draw(Renderer& renderer) const {
    MenuItem* item = focusedItem();
    if (!item) return;
    std::shared_ptr<Texture> picture = TextureCache::instance().get(kPicture);
    if (!picture) return;
    Rect frame = item->hitRect().grown(kFrameMargin);
    // Shifts the picture to the frame's corner in the item's space; the item's world transform
    // then applies on top, so the frame follows the item's scale and rotation.
    Transform offset{1, 0, 0, 1, frame.minX(), frame.minY()};
    drawNineSlice(renderer, *picture, frame.size, item->nodeToWorldTransform() * offset,
                  {255, 255, 255, 255});
}

void KeyFocus::forget(const Node* node) {
    if (node == item_) item_ = nullptr;
    if (node == left_) left_ = nullptr;
}

void KeyFocus::reset() {
    item_ = left_ = nullptr;
    shown_ = false;
}

MenuItem* KeyFocus::focusedItem() const {
    return shown_ && usable(item_) ? item_ : nullptr;
}

}  // namespace engine
