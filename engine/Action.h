#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Types.h"

namespace engine {

class Node;

// Something that changes a node over time. Actions belong to the engine's action list while they
// run, and stop when their node goes.
class Action {
  public:
    virtual ~Action() = default;
    // Called when the action starts on `target`.
    virtual void start(Node* target) { target_ = target; }
    // Advances by `dt` seconds; returns the part of `dt` left over once the action is done.
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Total length in seconds (0 for instant steps).
    virtual float duration() const = 0;
    Node* target() const { return target_; }

  protected:
    Node* target_ = nullptr;
};

using ActionPtr = std::unique_ptr<Action>;

// An action of fixed length that maps progress 0..1 onto its target.
class IntervalAction : public Action {
  public:
    explicit IntervalAction(float seconds) : duration_(seconds > 0 ? seconds : 0) {}
    void start(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done_; }
    float duration() const override { return duration_; }

  protected:
    virtual void begin() {}
    virtual void progress(float t) = 0;

  private:
    float duration_;
    double elapsed_ = 0;  // double, so 180 frames of 1/60 s make exactly 3 s
    bool done_ = false;
};

ActionPtr delay(float seconds);
ActionPtr fadeTo(float seconds, uint8_t opacity);
ActionPtr fadeIn(float seconds);
ActionPtr fadeOut(float seconds);
ActionPtr moveTo(float seconds, Vec2 position);
ActionPtr moveBy(float seconds, Vec2 delta);
ActionPtr scaleTo(float seconds, float scale);
ActionPtr scaleTo(float seconds, float scaleX, float scaleY);
ActionPtr scaleBy(float seconds, float factor);
ActionPtr callFunction(std::function<void()> function);
// Calls with the node the action runs on.
ActionPtr callFunctionOn(std::function<void(Node*)> function);
ActionPtr sequenceOf(std::vector<ActionPtr> steps);
ActionPtr togetherOf(std::vector<ActionPtr> parts);

// sequence(a, b, c): one after the other; together(a, b): at the same time.
template <class... A>
ActionPtr sequence(A&&... steps) {
    std::vector<ActionPtr> list;
    (list.push_back(std::forward<A>(steps)), ...);
    return sequenceOf(std::move(list));
}
template <class... A>
ActionPtr together(A&&... parts) {
    std::vector<ActionPtr> list;
    (list.push_back(std::forward<A>(parts)), ...);
    return togetherOf(std::move(list));
}

}  // namespace engine
