/*
 * Implements the timed and instant changes that run on a node, and the two groups that combine
 * them. A caller starts an action on its node and then steps it with frame times until it is done.
 * Each step returns the time it did not use, and the groups rely on that to stay exact across
 * frame borders. Timed actions read the node's state when they start, not when they are built. The
 * classes are private to this unit; callers get them from the factory functions at the end.
 */
#include "engine/Action.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

// Starting again rewinds the action and calls begin() afresh. A length of zero jumps to the end
// value here, so step() never divides by it; the constructor has already turned negative lengths
// into zero.
void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
    begin();
    if (duration_ == 0) {
        progress(1);
        done_ = true;
    }
}

// With a length of 0.5, 0.4 elapsed and a dt of 0.25, the end value is set and 0.15 is returned.
// The small tolerance stops rounding in the summed frame times from costing an extra frame; as it
// can end the action slightly early, the leftover is held at zero or above.
float IntervalAction::step(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (elapsed_ >= duration_ - 1e-6) {
        progress(1);
        done_ = true;
        return static_cast<float>(std::max(0.0, elapsed_ - duration_));
    }
    progress(static_cast<float>(elapsed_ / duration_));
    return 0;
}

namespace {

class Delay : public IntervalAction {
  public:
    using IntervalAction::IntervalAction;
    void progress(float) override {}
};

class FadeTo : public IntervalAction {
  public:
    FadeTo(float seconds, int to) : IntervalAction(seconds), to_(to) {}
    void begin() override { from_ = target_->opacity(); }
    void progress(float t) override {
        // Adding 0.5 before the cut to an integer rounds to the nearest value: halfway from 255 to
        // 0 gives 127.5, stored as 128.
        target_->setOpacity(static_cast<uint8_t>(from_ + (to_ - from_) * t + 0.5f));
    }

  private:
    int from_ = 0;
    int to_;
};

class MoveTo : public IntervalAction {
  public:
    MoveTo(float seconds, Vec2 to, bool relative)
        : IntervalAction(seconds), to_(to), relative_(relative) {}
    void begin() override {
        from_ = target_->position();
        delta_ = relative_ ? to_ : to_ - from_;
    }
    // The position is computed from the start point rather than added to the current one, so
    // rounding does not build up, but a position set by other code during the move is overwritten.
    void progress(float t) override { target_->setPosition(from_ + delta_ * t); }

  private:
    Vec2 to_, from_, delta_;
    bool relative_;
};

class ScaleTo : public IntervalAction {
  public:
    ScaleTo(float seconds, float x, float y, bool relative)
        : IntervalAction(seconds), toX_(x), toY_(y), relative_(relative) {}
    void begin() override {
        fromX_ = target_->scaleX();
        fromY_ = target_->scaleY();
        // A relative scale multiplies what the node has at the start: a factor of 2 on a scale of
        // 0.5 ends at 1.
        if (relative_) {
            endX_ = fromX_ * toX_;
            endY_ = fromY_ * toY_;
        } else {
            endX_ = toX_;
            endY_ = toY_;
        }
    }
    void progress(float t) override {
        target_->setScaleX(fromX_ + (endX_ - fromX_) * t);
        target_->setScaleY(fromY_ + (endY_ - fromY_) * t);
    }

  private:
    float toX_, toY_, fromX_ = 1, fromY_ = 1, endX_ = 1, endY_ = 1;
    bool relative_;
};

class CallFunction : public Action {
  public:
    explicit CallFunction(std::function<void(Node*)> f) : function_(std::move(f)) {}
    // Takes no time, so the whole dt goes back to the caller. The done mark is set before the
    // call, so a nested step from inside the function would not call it twice.
    float step(float dt) override {
        if (!done_) {
            done_ = true;
            if (function_) function_(target_);
        }
        return dt;
    }
    bool isDone() const override { return done_; }
    float duration() const override { return 0; }

  private:
    std::function<void(Node*)> function_;
    bool done_ = false;
};

// Runs its steps one after the other; time left over by one step goes to the next, so a
// sequence ends exactly at the sum of its steps.
class Sequence : public Action {
  public:
    explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {
        // Null steps are dropped here so that the rest of the class can use its steps unchecked. A
        // sequence left empty is done from the start.
        steps_.erase(std::remove(steps_.begin(), steps_.end(), nullptr), steps_.end());
    }
    void start(Node* target) override {
        Action::start(target);
        current_ = 0;
        // Only the first step starts now. A later one starts when its predecessor ends, so its
        // begin() sees the position, scale or opacity left behind.
        if (!steps_.empty()) steps_[0]->start(target);
    }
    // Suppose a delay has 0.1 left, a move follows and dt is 0.25: the delay returns 0.15, the
    // move starts and advances by 0.15 in the same call. If the delay ends with nothing over, the
    // move is started but first advances on the next call.
    float step(float dt) override {
        while (current_ < steps_.size()) {
            dt = steps_[current_]->step(dt);
            if (!steps_[current_]->isDone()) return 0;
            if (++current_ < steps_.size()) steps_[current_]->start(target_);
            // Instant steps run in this frame; timed ones wait for leftover time.
            if (dt <= 0 && current_ < steps_.size() && steps_[current_]->duration() > 0) return 0;
        }
        return dt;
    }
    bool isDone() const override { return current_ >= steps_.size(); }
    float duration() const override {
        float total = 0;
        for (const ActionPtr& s : steps_) total += s->duration();
        return total;
    }

  private:
    std::vector<ActionPtr> steps_;
    size_t current_ = 0;
};

// Runs its parts at the same time; done when the longest is.
class Together : public Action {
  public:
    explicit Together(std::vector<ActionPtr> parts) : parts_(std::move(parts)) {
        parts_.erase(std::remove(parts_.begin(), parts_.end(), nullptr), parts_.end());
    }
    void start(Node* target) override {
        Action::start(target);
        for (ActionPtr& p : parts_) p->start(target);
    }
    // The leftover is the smallest one returned, which belongs to the part that ended last. Parts
    // of 0.2 and 0.5 stepped twice by 0.3 return 0 and then 0.1; the short part, done after the
    // first call, is skipped in the second. With no parts the whole dt comes back.
    float step(float dt) override {
        float leftover = dt;
        for (ActionPtr& p : parts_)
            if (!p->isDone()) leftover = std::min(leftover, p->step(dt));
        return isDone() ? leftover : 0;
    }
    bool isDone() const override {
        return std::all_of(parts_.begin(), parts_.end(),
                           [](const ActionPtr& p) { return p->isDone(); });
    }
    float duration() const override {
        float longest = 0;
        for (const ActionPtr& p : parts_) longest = std::max(longest, p->duration());
        return longest;
    }

  private:
    std::vector<ActionPtr> parts_;
};

}  // namespace

ActionPtr delay(float seconds) {
    return std::make_unique<Delay>(seconds);
}
ActionPtr fadeTo(float seconds, uint8_t opacity) {
    return std::make_unique<FadeTo>(seconds, opacity);
}
// Fades from the node's present opacity, so a node meant to appear from nothing must be set to 0
// beforehand.
ActionPtr fadeIn(float seconds) {
    return std::make_unique<FadeTo>(seconds, 255);
}
ActionPtr fadeOut(float seconds) {
    return std::make_unique<FadeTo>(seconds, 0);
}
ActionPtr moveTo(float seconds, Vec2 position) {
    return std::make_unique<MoveTo>(seconds, position, false);
}
ActionPtr moveBy(float seconds, Vec2 delta) {
    return std::make_unique<MoveTo>(seconds, delta, true);
}
ActionPtr scaleTo(float seconds, float scale) {
    return std::make_unique<ScaleTo>(seconds, scale, scale, false);
}
ActionPtr scaleTo(float seconds, float scaleX, float scaleY) {
    return std::make_unique<ScaleTo>(seconds, scaleX, scaleY, false);
}
ActionPtr scaleBy(float seconds, float factor) {
    return std::make_unique<ScaleTo>(seconds, factor, factor, true);
}
ActionPtr callFunction(std::function<void()> function) {
    // Wraps the function to drop the node argument; an empty function is accepted and does
    // nothing.
    return std::make_unique<CallFunction>([f = std::move(function)](Node*) {
        if (f) f();
    });
}
ActionPtr callFunctionOn(std::function<void(Node*)> function) {
    return std::make_unique<CallFunction>(std::move(function));
}
ActionPtr sequenceOf(std::vector<ActionPtr> steps) {
    return std::make_unique<Sequence>(std::move(steps));
}
ActionPtr togetherOf(std::vector<ActionPtr> parts) {
    return std::make_unique<Together>(std::move(parts));
}

}  // namespace engine
