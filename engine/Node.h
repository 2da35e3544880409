#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

class Action;
class Renderer;
struct TouchListener;
struct KeyListener;

// One element of the scene tree. A node owns its children; everything else (callbacks, actions,
// input listeners) is tied to the node and ends with it. A node receives callbacks only while it
// is part of the running scene ("running").
class Node {
  public:
    static constexpr int kNoTag = -1;

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

    // --- tree -------------------------------------------------------------------------------
    // Adds `child` and returns it; null children are ignored (a missing picture stays out).
    template <class T>
    T* addChild(std::unique_ptr<T> child, int localDepth = 0, int tag = kNoTag) {
        T* raw = child.get();
        if (raw) attachChild(std::unique_ptr<Node>(child.release()), localDepth, tag);
        return raw;
    }
    // Detaches the node; it is destroyed at the end of the frame, so this is safe from the
    // node's own callbacks. Its callbacks and actions stop at once.
    void removeFromParent();
    void removeAllChildren();
    Node* parent() const { return parent_; }
    const std::vector<Node*>& children() const { return childOrder_; }
    Node* childByTag(int tag) const;

    // Local depth orders siblings (lower first, then order of adding); global depth orders
    // the whole draw list before that.
    void setLocalDepth(int depth);
    int localDepth() const { return localDepth_; }
    void setGlobalDepth(float depth) { globalDepth_ = depth; }
    float globalDepth() const { return globalDepth_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& name() const { return name_; }

    // --- geometry (in the parent's coordinates) ------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    Vec2 position() const { return position_; }
    // Anchor in fractions of the content size; the point that sits at `position`.
    void setAnchor(Vec2 a) { anchor_ = a; }
    Vec2 anchor() const { return anchor_; }
    // Degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float rotation() const { return rotation_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setContentSize(Size s) { contentSize_ = s; }
    Size contentSize() const { return contentSize_; }
    // The node's rectangle in its parent's coordinates (axis-aligned around the transformed box).
    Rect boundingBox() const;

    Transform nodeToParentTransform() const;
    Transform nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 localPoint) const;

    // --- looks --------------------------------------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // True when this node and all its ancestors are visible.
    bool isShownOnScreen() const;
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t opacity() const { return opacity_; }
    // When on, children are drawn with their opacity multiplied by this node's.
    void setCascadeOpacity(bool on) { cascadeOpacity_ = on; }
    bool cascadesOpacity() const { return cascadeOpacity_; }
    uint8_t displayedOpacity() const;
    void setColor(Color3 c) { color_ = c; }
    Color3 color() const { return color_; }

    // --- running state --------------------------------------------------------------------------
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();

    // --- timed work -----------------------------------------------------------------------------
    // The per-frame callback: calls update(dt) every frame, in the order nodes asked for it.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    // A named callback every `interval` seconds (0 = every frame); replaces one of the same key.
    void schedule(const std::string& key, float interval, std::function<void(float)> callback);
    void scheduleOnce(const std::string& key, float delay, std::function<void()> callback);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Runs after actions every frame (armatures advance here).
    void scheduleAnimationStep(std::function<void(float)> step);
    void unscheduleAnimationStep();

    Action* runAction(std::unique_ptr<Action> action);
    void stopAction(Action* action);
    void stopAllActions();
    int runningActionCount() const;

    // --- input ----------------------------------------------------------------------------------
    // Listeners get events while the node runs; they are removed with the node.
    void addTouchListener(const TouchListener& listener);
    void addKeyListener(const KeyListener& listener);
    // Called after the window changed size, with the engine's visible area already the new one.
    void addResizeListener(std::function<void()> listener);

    // --- drawing --------------------------------------------------------------------------------
    // Draws this node's own content with its world transform and displayed opacity.
    virtual void draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
        (void)renderer, (void)world, (void)opacity;
    }
    // Layers and scenes place their origin at `position` whatever their anchor.
    void setIgnoreAnchorForPosition(bool ignore) { ignoreAnchorForPosition_ = ignore; }

  private:
    void attachChild(std::unique_ptr<Node> child, int localDepth, int tag);
    std::unique_ptr<Node> detachChild(Node* child);
    void sortChildren();

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> owned_;
    std::vector<Node*> childOrder_;  // sorted by local depth, then arrival
    int localDepth_ = 0;
    float globalDepth_ = 0;
    int tag_ = kNoTag;
    std::string name_;
    uint64_t arrival_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    float rotation_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    Size contentSize_;
    bool ignoreAnchorForPosition_ = false;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3 color_ = colors::white;

    bool running_ = false;
};

}  // namespace engine
