/*
 * Keeps the scene tree's structure and geometry here, while timed work, actions and input are
 * handed to the shared engine under the node's own pointer. Each child sits in two lists that must
 * change together: owned_ holds the lifetime and childOrder_ the sorted order that the walks use.
 * Entering runs down the tree once a parent is running, and removal detaches first, then exits,
 * then gives the node to the engine. Positions go from local to parent to world by composing one
 * transform per ancestor.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Engine.h"

namespace engine {

Node::Node() : arrival_(Engine::instance().nextArrival()) {}

Node::~Node() {
    // Comes first because callbacks registered below capture this, so the engine has to let go of
    // them before the members are torn down.
    Engine::instance().forgetNode(this);
    // Children go first so that nothing they do on the way out sees a half-destroyed parent.
    childOrder_.clear();
    // The raw pointers are dropped before their owners, so childOrder_ never points at destroyed
    // nodes.
    owned_.clear();
}

void Node::attachChild(std::unique_ptr<Node> child, int localDepth, int tag) {
    Node* raw = child.get();
    // The caller's pointer already owns the node, so the old parent's owner is released rather
    // than destroyed; otherwise the node would be deleted twice. This must come before parent_ is
    // overwritten, since detachChild clears it.
    if (raw->parent_) raw->parent_->detachChild(raw).release();
    raw->parent_ = this;
    raw->localDepth_ = localDepth;
    if (tag != kNoTag) raw->tag_ = tag;
    // A fresh number puts a node that is added again behind siblings of equal depth, whatever its
    // age.
    raw->arrival_ = Engine::instance().nextArrival();
    owned_.push_back(std::move(child));
    childOrder_.push_back(raw);
    sortChildren();
    // Runs last, so an onEnter override already sees its parent, tag and place among its siblings.
    if (running_) raw->onEnter();
}

std::unique_ptr<Node> Node::detachChild(Node* child) {
    auto it = std::find_if(owned_.begin(), owned_.end(),
                           [child](const std::unique_ptr<Node>& n) { return n.get() == child; });
    if (it == owned_.end()) return nullptr;
    // Ownership is moved out before the erase, which would otherwise destroy the child. No onExit
    // is called here; that is left to the caller.
    std::unique_ptr<Node> result = std::move(*it);
    owned_.erase(it);
    childOrder_.erase(std::find(childOrder_.begin(), childOrder_.end(), child));
    child->parent_ = nullptr;
    return result;
}

void Node::sortChildren() {
    // Depth decides first and arrival breaks ties: (depth 0, arrival 5), (0, 3), (-1, 9) sort to
    // (-1, 9), (0, 3), (0, 5).
    std::stable_sort(childOrder_.begin(), childOrder_.end(), [](const Node* a, const Node* b) {
        if (a->localDepth_ != b->localDepth_) return a->localDepth_ < b->localDepth_;
        return a->arrival_ < b->arrival_;
    });
}

void Node::removeFromParent() {
    if (!parent_) return;
    // self keeps the node alive through onExit, during which parent() is already null. A node
    // without a parent is left alone, as nobody here could hand over its ownership.
    std::unique_ptr<Node> self = parent_->detachChild(this);
    if (running_) onExit();
    Engine::instance().retire(std::move(self));
}

// Works from the back until the list is empty; removeFromParent shortens childOrder_ itself, so no
// iterator may be held across the call.
void Node::removeAllChildren() {
    while (!childOrder_.empty()) childOrder_.back()->removeFromParent();
}

Node* Node::childByTag(int tag) const {
    for (Node* child : childOrder_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::setLocalDepth(int depth) {
    localDepth_ = depth;
    if (parent_) {
        // Taken even when the depth is unchanged, so setting the same depth again moves the node
        // behind its equals.
        arrival_ = Engine::instance().nextArrival();
        parent_->sortChildren();
    }
}

Transform Node::nodeToParentTransform() const {
    // Negated because rotation_ is clockwise while y runs up. At 90 degrees cosR is 0 and sinR is
    // -1, so the local x axis points down in the parent.
    float radians = -degreesToRadians(rotation_);
    float cosR = std::cos(radians), sinR = std::sin(radians);
    Transform t;
    t.a = cosR * scaleX_;
    t.b = sinR * scaleX_;
    t.c = -sinR * scaleY_;
    t.d = cosR * scaleY_;
    Vec2 anchorPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    Vec2 origin = position_;
    // Shifting by the unscaled anchor puts the local origin at position_ for scale 1 and no
    // rotation; scaling and turning still happen about the anchor.
    if (ignoreAnchorForPosition_) origin += anchorPoints;
    // Chosen so that the anchor point lands on origin. With position (100, 50), size 40x20, anchor
    // (0.5, 0.5) and scale 2, the translation is (100 - 40, 50 - 20) = (60, 30), and local (20,
    // 10) maps back to (100, 50).
    t.tx = origin.x - (t.a * anchorPoints.x + t.c * anchorPoints.y);
    t.ty = origin.y - (t.b * anchorPoints.x + t.d * anchorPoints.y);
    return t;
}

Transform Node::nodeToWorldTransform() const {
    Transform t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform is applied to a point
    // first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return nodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 localPoint) const {
    return nodeToWorldTransform().apply(localPoint);
}

Rect Node::boundingBox() const {
    Transform t = nodeToParentTransform();
    // All four corners are needed because rotation or a negative scale can make any of them the
    // extreme one; a 40x20 node turned 90 degrees gets a 20x40 box.
    Vec2 corners[] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}),
                      t.apply({0, contentSize_.height}),
                      t.apply({contentSize_.width, contentSize_.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool Node::isShownOnScreen() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

uint8_t Node::displayedOpacity() const {
    unsigned value = opacity_;
    // Stops at the first ancestor that does not cascade, so nodes above that one have no effect
    // either. Opacity 128 under a cascading parent of 128 gives 128 * 128 / 255 = 64, rounded
    // down.
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_)
        value = value * p->opacity_ / 255;
    return static_cast<uint8_t>(value);
}

void Node::onEnter() {
    // Set before the children enter, so that a child attached from then on is entered by
    // attachChild.
    running_ = true;
    for (size_t i = 0; i < childOrder_.size(); ++i) childOrder_[i]->onEnter();
}

void Node::onExit() {
    running_ = false;
    for (Node* child : childOrder_) child->onExit();
}

void Node::scheduleUpdate() {
    // Uses the same phase as schedule(), so the key "update" given to schedule or unschedule
    // addresses this very entry.
    Engine::instance().addScheduled(this, "update", kPhaseUpdate, 0, false,
                                    [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    Engine::instance().removeScheduled(this, "update", kPhaseUpdate);
}

void Node::schedule(const std::string& key, float interval, std::function<void(float)> callback) {
    Engine::instance().addScheduled(this, key, kPhaseUpdate, interval, false, std::move(callback));
}

void Node::scheduleOnce(const std::string& key, float delay, std::function<void()> callback) {
    // The true flag asks for a single run; the wrapper drops the elapsed time that the engine
    // passes.
    Engine::instance().addScheduled(this, key, kPhaseUpdate, delay, true,
                                    [cb = std::move(callback)](float) { cb(); });
}

void Node::unschedule(const std::string& key) {
    Engine::instance().removeScheduled(this, key, kPhaseUpdate);
}

bool Node::isScheduled(const std::string& key) const {
    return Engine::instance().hasScheduled(this, key, kPhaseUpdate);
}

void Node::scheduleAnimationStep(std::function<void(float)> step) {
    // Registered under its own phase, so unschedule("animation"), which asks for the update phase,
    // does not name this entry.
    Engine::instance().addScheduled(this, "animation", kPhaseAnimation, 0, false, std::move(step));
}

void Node::unscheduleAnimationStep() {
    Engine::instance().removeScheduled(this, "animation", kPhaseAnimation);
}

Action* Node::runAction(std::unique_ptr<Action> action) {
    return action ? Engine::instance().addAction(this, std::move(action)) : nullptr;
}

void Node::stopAction(Action* action) {
    Engine::instance().removeAction(this, action);
}

void Node::stopAllActions() {
    Engine::instance().removeAllActions(this);
}

int Node::runningActionCount() const {
    return Engine::instance().actionCount(this);
}

void Node::addTouchListener(const TouchListener& listener) {
    Engine::instance().addTouchListener(this, listener);
}

void Node::addKeyListener(const KeyListener& listener) {
    Engine::instance().addKeyListener(this, listener);
}

void Node::addResizeListener(std::function<void()> listener) {
    Engine::instance().addResizeListener(this, listener);
}

}  // namespace engine
