/*
 * Runs the game frame by frame: input is dispatched, timers and actions step, a pending scene
 * change moves on, the node tree is drawn and retired nodes are destroyed. Nodes register timers,
 * actions and listeners here under raw pointers, so forgetNode() must run before a node is gone.
 * Removing an entry just marks it dead, and removed nodes wait in retired_; both are cleared away
 * between the passes, so a callback can remove its own entry or node while it runs.
 */
#include "engine/Engine.h"

#include <malloc.h>

#include <algorithm>
#include <unordered_map>

#include "engine/Action.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SceneRegistry.h"
#include "engine/Texture.h"

namespace engine {

// A timer. The list holds it by pointer, so it keeps its address when a callback adds timers and
// the list grows.
struct Engine::Scheduled {
    Node* target;
    std::string key;
    int phase;
    // Zero or less, without `once`, means a call in every pass with the frame's time step.
    float interval;
    bool once;
    std::function<void(float)> callback;
    double elapsed = 0;
    bool alive = true;
};

// An action and the node it works on. A finished or removed one stays allocated until compact(),
// so an action may be removed from within its own step.
struct Engine::RunningAction {
    Node* target;
    std::unique_ptr<Action> action;
    bool alive = true;
};

// `kind` tells which of the three listener members was filled in; the other two stay empty.
struct Engine::Listener {
    enum class Kind { Touch, Key, Resize };
    Node* target;
    Kind kind;
    TouchListener touch;
    KeyListener key;
    ResizeListener resize;
    bool alive = true;
};

// The touch in progress. The claimers are the listeners that accepted its start, and they alone
// hear the rest of it.
struct Engine::ActiveTouch {
    Touch touch;
    std::vector<Listener*> claimers;
};

Engine& Engine::instance() {
    static Engine engine;
    return engine;
}

Engine::Engine() {
    // Made first, so it is destroyed after the engine, whose last reset still lets pictures go.
    TextureCache::instance();
    // Gives frameSize() a design size to answer with until a backend is set.
    viewport_ = Viewport::coverAndCrop({800, 480}, {800, 480});
}

Engine::~Engine() {
    reset();
}

// --- set-up --------------------------------------------------------------------------------------

void Engine::setBackend(std::unique_ptr<Backend> backend) {
    backend_ = std::move(backend);
    // The design size is kept, and the viewport is worked out anew for this backend's screen.
    setDesignResolution(viewport_.design);
}

void Engine::setDesignResolution(Size design) {
    viewport_ = Viewport::coverAndCrop(frameSize(), design);
}

Size Engine::frameSize() const {
    return backend_ ? backend_->frameSize() : viewport_.design;
}

// --- scenes --------------------------------------------------------------------------------------

void Engine::runWithScene(std::unique_ptr<Scene> scene) {
    // The first scene is entered at once, without a fade or a wait for the next frame; with a
    // scene already running this becomes a plain replacement.
    if (!scene) return;
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
    running_->onEnter();
    ++sceneChanges_;
}

void Engine::replaceScene(std::unique_ptr<Scene> scene, float fadeSeconds) {
    if (!scene) {
        LOG_ERROR("engine", "replaceScene without a scene; keeping the running one");
        return;
    }
    // A newer request supersedes one that has not started yet.
    if (incoming_) {
        // The superseded scene was never entered, so it gets no onExit().
        retire(std::move(incoming_));
        sceneRetired_ = true;
    }
    // The old scene stops here but stays in running_, and goes on being drawn until the swap. The
    // test keeps a second request made before the swap from calling onExit() again.
    if (running_ && running_->isRunning()) running_->onExit();
    incoming_ = std::move(scene);
    // The length also serves as the state: above 0 a fade is under way, -1 asks for a swap on the
    // next frame and 0 means no change is pending.
    transitionLength_ = fadeSeconds > 0 ? fadeSeconds : 0;
    transitionElapsed_ = 0;
    if (transitionLength_ == 0) transitionLength_ = -1;  // at once, on the next frame
}

void Engine::replaceScene(const std::string& name, float fadeSeconds) {
    TextureCache& pictures = TextureCache::instance();
    // Pictures requested while the scene is built are put off until startIncomingScene() reads
    // them, after the old scene is gone. An unknown name that yields no scene leaves the running
    // one untouched.
    pictures.setDeferring(true);
    std::unique_ptr<Scene> scene = SceneRegistry::instance().create(name);
    pictures.setDeferring(false);
    if (scene) replaceScene(std::move(scene), fadeSeconds);
}

void Engine::startIncomingScene() {
    if (running_) {
        // Ownership moves from a Scene pointer to the Node pointer that retire() takes.
        retire(std::unique_ptr<Node>(running_.release()));
        sceneRetired_ = true;
    }
    // No callback of the old scene runs now, so it can go before the new one reads its pictures.
    collectGarbage();
    // Reading comes after the old pictures are let go, so the two sets need not fill memory
    // together, and before onEnter() starts the scene.
    TextureCache::instance().readDeferred();
    running_ = std::move(incoming_);
    running_->onEnter();
    ++sceneChanges_;
}

// With a fade of 1 second the scenes change at 0.5 and the fade ends at 1. The small tolerance
// absorbs rounding in the summed steps. The halfway test comes first, so even a step longer than
// the whole fade swaps the scenes before ending it.
void Engine::advanceTransition(float dt) {
    if (transitionLength_ <= 0) return;
    transitionElapsed_ += dt;
    if (incoming_ && transitionElapsed_ >= transitionLength_ * 0.5 - 1e-6) startIncomingScene();
    if (transitionElapsed_ >= transitionLength_ - 1e-6) transitionLength_ = 0;
}

// --- the frame -----------------------------------------------------------------------------------

int Engine::run(Application& application, uint64_t maxFrames) {
    application_ = &application;
    if (!application.applicationDidFinishLaunching()) return 1;
    // The limit is compared with the engine's own frame counter: from 0, a limit of 3 runs frames
    // 1, 2 and 3. A limit of 0 runs until a Quit event.
    while (!quit_ && (maxFrames == 0 || frame_ < maxFrames)) {
        runFrame();
        if (backend_) backend_->waitForNextFrame();
    }
    application_ = nullptr;
    return 0;
}

// Events wait here for the next frame's input step, where they follow the platform's own.
void Engine::queueInput(const InputEvent& event) {
    queuedInput_.push_back(event);
}

void Engine::setInputObserver(std::function<void(uint64_t, const InputEvent&)> observer) {
    inputObserver_ = std::move(observer);
}

void Engine::runFrame() {
    // Counted up first, so the hook and the observer see the number of the frame now starting,
    // from 1 on.
    ++frame_;
    const float dt = static_cast<float>(frameInterval_);
    // Done before input and drawing, so this frame already works with the new size.
    if (!(frameSize() == viewport_.frame)) noticeResize();

    if (frameStartHook_) frameStartHook_(frame_);
    std::vector<InputEvent> events;
    if (backend_) backend_->pollEvents(events);
    events.insert(events.end(), queuedInput_.begin(), queuedInput_.end());
    // Emptied before dispatching, so an event that a handler queues waits for the next frame,
    // while one queued by the hook above still counts for this one.
    queuedInput_.clear();
    for (const InputEvent& event : events) {
        if (inputObserver_) inputObserver_(frame_, event);
        dispatch(event);
    }

    // While animation is off, input is still read and garbage collected, but timers, actions,
    // scene changes and drawing stand still.
    if (animating_) {
        // A scene replaced "at once" starts at the beginning of the frame after the request.
        if (transitionLength_ < 0) {
            if (incoming_) startIncomingScene();
            transitionLength_ = 0;
        }
        // A pause holds back timers and actions; fades and drawing carry on.
        if (!paused_) {
            // Update timers run before the actions and animation timers after them, so the latter
            // see where this frame's actions have put things.
            runScheduled(kPhaseUpdate, dt);
            runActions(dt);
            runScheduled(kPhaseAnimation, dt);
        }
        // May destroy the old scene, so it has to come after the passes that run the scene's
        // callbacks.
        advanceTransition(dt);
        compact();
        // The order is handed over as a function, so the tree is walked just when the focus asks
        // for it.
        keyFocus_.refresh([this] { return listenerOrder(); });
        // A frame that need not be drawn has still done its full step of game time.
        if (backend_ && backend_->drawsFrame()) {
            if (Renderer* renderer = backend_->renderer()) {
                draw(*renderer);
                backend_->present();
            }
        }
    }
    collectGarbage();
}

void Engine::noticeResize() {
    setDesignResolution(viewport_.design);
    LOG_INFO("engine", "the screen is now %gx%g pixels, %gx%g points visible",
             viewport_.frame.width, viewport_.frame.height, viewport_.visibleSize.width,
             viewport_.visibleSize.height);
    const size_t count = listeners_.size();  // a listener may add others; they hear the next one
    for (size_t i = 0; i < count; ++i) {
        // The plain pointer stays good if a listener adds others and the vector moves its
        // elements.
        Listener* l = listeners_[i].get();
        if (l->alive && l->kind == Listener::Kind::Resize && l->target->isRunning()) l->resize();
    }
}

void Engine::runScheduled(int phase, float dt) {
    // The count is fixed up front: timers added by a callback wait for a later pass. Nothing is
    // erased during the pass, so the indexes hold.
    const size_t count = scheduled_.size();
    for (size_t i = 0; i < count; ++i) {
        Scheduled* entry = scheduled_[i].get();
        // A timer whose node is not running keeps its elapsed time and carries on from there
        // later.
        if (!entry->alive || entry->phase != phase || !entry->target->isRunning()) continue;
        if (entry->interval <= 0 && !entry->once) {
            entry->callback(dt);
            continue;
        }
        entry->elapsed += dt;
        // With interval 0.5 and steps of 0.2, elapsed reaches 0.2, 0.4 and 0.6; the third step
        // fires and leaves 0.1 for the next round. Carrying the rest over prevents drift. A step
        // longer than several intervals still fires one call in this pass.
        if (entry->elapsed < entry->interval - 1e-6) continue;
        entry->elapsed -= entry->interval;
        if (entry->once) {
            // Marked dead before the call, so hasScheduled() already says no inside the callback,
            // which may schedule the same key again.
            entry->alive = false;
            needsCompaction_ = true;
        }
        // The callback is told the interval, not the time that really passed.
        entry->callback(entry->interval);
    }
}

void Engine::runActions(float dt) {
    // Actions started during this pass take their first step in the next one.
    const size_t count = actions_.size();
    for (size_t i = 0; i < count; ++i) {
        RunningAction* running = actions_[i].get();
        if (!running->alive || !running->target->isRunning()) continue;
        running->action->step(dt);
        if (running->action->isDone()) {
            running->alive = false;
            needsCompaction_ = true;
        }
    }
}

// Erases the entries marked dead. It must not run inside a loop over these lists, which is why
// removals only set the flag.
void Engine::compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    auto dead = [](const auto& entry) { return !entry->alive; };
    scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(), dead), scheduled_.end());
    actions_.erase(std::remove_if(actions_.begin(), actions_.end(), dead), actions_.end());
    if (!touch_) {
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), dead),
                         listeners_.end());
    } else {
        // The flag goes back up so that a later call finishes the listeners.
        needsCompaction_ = true;  // claimers point into the listeners; wait for the touch to end
    }
}

void Engine::collectGarbage() {
    // Destroying a node may retire others; keep going until nothing is left.
    while (!retired_.empty()) {
        std::vector<std::unique_ptr<Node>> batch;
        // The batch is swapped out first because a node's destructor may call retire(), which must
        // not grow the vector being cleared.
        batch.swap(retired_);
        batch.clear();
    }
    if (sceneRetired_) {
        // Every picture stays decoded while a node shows it; a whole-scene change lets go of the
        // rest, so memory holds what the scenes on hand need, not every picture of the run.
        TextureCache::instance().dropUnused();
        // Pictures are megabytes each; the allocator keeps freed ones mapped unless asked.
        malloc_trim(0);
        sceneRetired_ = false;
    }
    // Clears the entries that went dead while the nodes above were destroyed.
    compact();
}

// Takes ownership and puts off destruction until collectGarbage(); null is ignored.
void Engine::retire(std::unique_ptr<Node> node) {
    if (node) retired_.push_back(std::move(node));
}

void Engine::reset() {
    // The touch goes first: its claimers point at listeners that are about to be erased, and while
    // it exists compact() keeps them.
    touch_.reset();
    if (running_ && running_->isRunning()) running_->onExit();
    retire(std::unique_ptr<Node>(running_.release()));
    retire(std::unique_ptr<Node>(incoming_.release()));
    sceneRetired_ = true;
    // Nodes are destroyed while the lists below still exist, since a dying node may call back into
    // the engine. The backend and viewport are kept, so another scene can be run afterwards.
    collectGarbage();
    scheduled_.clear();
    actions_.clear();
    listeners_.clear();
    queuedInput_.clear();
    inputObserver_ = nullptr;
    frameStartHook_ = nullptr;
    application_ = nullptr;
    textReceiver_ = nullptr;
    keyFocus_.reset();
    transitionLength_ = transitionElapsed_ = 0;
    sceneChanges_ = 0;
    paused_ = false;
    animating_ = true;
    quit_ = false;
    frame_ = 0;
}

// --- services for nodes --------------------------------------------------------------------------

void Engine::addScheduled(Node* target, const std::string& key, int phase, float interval,
                          bool once, std::function<void(float)> callback) {
    // Node, key and phase together identify a timer. Scheduling the same three again replaces the
    // old timer and starts its time from zero; the same key in the other phase is a separate one.
    removeScheduled(target, key, phase);
    auto entry = std::make_unique<Scheduled>();
    entry->target = target;
    entry->key = key;
    entry->phase = phase;
    entry->interval = interval;
    entry->once = once;
    entry->callback = std::move(callback);
    scheduled_.push_back(std::move(entry));
}

void Engine::removeScheduled(Node* target, const std::string& key, int phase) {
    for (auto& entry : scheduled_) {
        if (entry->alive && entry->target == target && entry->phase == phase && entry->key == key) {
            entry->alive = false;
            needsCompaction_ = true;
        }
    }
}

// Cancelled timers can linger in the list until compact(), so only live ones count.
bool Engine::hasScheduled(const Node* target, const std::string& key, int phase) const {
    return std::any_of(scheduled_.begin(), scheduled_.end(), [&](const auto& entry) {
        return entry->alive && entry->target == target && entry->phase == phase &&
               entry->key == key;
    });
}

Action* Engine::addAction(Node* target, std::unique_ptr<Action> action) {
    auto running = std::make_unique<RunningAction>();
    running->target = target;
    running->action = std::move(action);
    // Taken before the entry moves into the list. The caller may use it until the action ends or
    // is removed, because compact() then frees it.
    Action* raw = running->action.get();
    actions_.push_back(std::move(running));
    // Started after it is listed, so removeAction() already finds it if starting leads to its
    // removal.
    raw->start(target);
    return raw;
}

void Engine::removeAction(Node* target, Action* action) {
    for (auto& running : actions_) {
        // Both must match, so a node cannot stop another node's action.
        if (running->target == target && running->action.get() == action) {
            running->alive = false;
            needsCompaction_ = true;
        }
    }
}

void Engine::removeAllActions(Node* target) {
    for (auto& running : actions_) {
        if (running->target == target) {
            running->alive = false;
            needsCompaction_ = true;
        }
    }
}

int Engine::actionCount(const Node* target) const {
    return static_cast<int>(std::count_if(actions_.begin(), actions_.end(), [&](const auto& r) {
        return r->alive && r->target == target;
    }));
}

// The listener's functions are copied. Listeners have no key and are not removed singly: they go
// when their node is forgotten or the engine is reset. The same holds for key and resize
// listeners.
void Engine::addTouchListener(Node* target, const TouchListener& listener) {
    auto entry = std::make_unique<Listener>();
    entry->target = target;
    entry->kind = Listener::Kind::Touch;
    entry->touch = listener;
    listeners_.push_back(std::move(entry));
}

void Engine::addKeyListener(Node* target, const KeyListener& listener) {
    auto entry = std::make_unique<Listener>();
    entry->target = target;
    entry->kind = Listener::Kind::Key;
    entry->key = listener;
    listeners_.push_back(std::move(entry));
}

void Engine::addResizeListener(Node* target, const ResizeListener& listener) {
    auto entry = std::make_unique<Listener>();
    entry->target = target;
    entry->kind = Listener::Kind::Resize;
    entry->resize = listener;
    listeners_.push_back(std::move(entry));
}

// Marks whatever the node registered as dead. The loops here test `alive` before following
// `target`, so its raw pointer is not used after this.
void Engine::forgetNode(Node* node) {
    for (auto& entry : scheduled_)
        if (entry->target == node) entry->alive = false;
    for (auto& running : actions_)
        if (running->target == node) running->alive = false;
    for (auto& listener : listeners_)
        if (listener->target == node) listener->alive = false;
    keyFocus_.forget(node);
    needsCompaction_ = true;
}

// There is one receiver: setting another replaces it, and null turns typed text away.
void Engine::setTextReceiver(std::function<void(const std::string&)> receiver) {
    textReceiver_ = std::move(receiver);
}

void Engine::setTextInputActive(bool active) {
    if (backend_) backend_->setTextInputActive(active);
}

// --- input ---------------------------------------------------------------------------------------

void Engine::dispatch(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    // Application, quit and text events are handled before the transition test below, so they get
    // through during a fade as well.
    switch (event.kind) {
        case Kind::Background:
            if (application_) application_->applicationDidEnterBackground();
            return;
        case Kind::Foreground:
            if (application_) application_->applicationWillEnterForeground();
            return;
        case Kind::Quit:
            // A second Quit event does not tell the application again. The current frame still
            // runs to its end before run() stops.
            if (!quit_ && application_) application_->applicationWillTerminate();
            quit_ = true;
            return;
        case Kind::Text:
            if (textReceiver_) textReceiver_(event.text);
            return;
        default:
            break;
    }
    // Nothing reacts to the player while the screen fades from one scene to the next.
    if (isInTransition() || !animating_) {
        // A touch held when the fade begins is dropped without a call to its claimers, so its
        // later moves and its end reach nobody.
        if (touch_ && event.kind != Kind::TouchBegan) touch_.reset();
        return;
    }
    if (event.kind == Kind::KeyPressed || event.kind == Kind::KeyReleased)
        dispatchKey(event);
    else
        dispatchTouch(event);
}

std::vector<Node*> Engine::listenerOrder() const {
    // Front-most first: the reverse of the draw order (global depth, then tree order).
    struct Entry {
        float globalDepth;
        size_t visit;
        Node* node;
    };
    std::vector<Entry> order;
    // Must visit nodes in the same order as collect(), or a touch would go to something other than
    // what is drawn on top. It relies on children being sorted by local depth. A parent P with
    // child A at depth -1 and B at 0 is drawn A, P, B, so with equal global depths the result is
    // B, P, A. Hidden nodes are listed too; listeners check visibility themselves.
    std::function<void(Node*)> visit = [&](Node* node) {
        const auto& children = node->children();
        size_t i = 0;
        for (; i < children.size() && children[i]->localDepth() < 0; ++i) visit(children[i]);
        order.push_back({node->globalDepth(), order.size(), node});
        for (; i < children.size(); ++i) visit(children[i]);
    };
    if (running_) visit(running_.get());
    std::stable_sort(order.begin(), order.end(),
                     [](const Entry& a, const Entry& b) { return a.globalDepth < b.globalDepth; });
    std::vector<Node*> nodes;
    nodes.reserve(order.size());
    for (auto it = order.rbegin(); it != order.rend(); ++it) nodes.push_back(it->node);
    return nodes;
}

namespace {
// Calls `fn` for the matching listeners, front-most first, until it returns false. Nodes outside
// the running scene have no rank and are left out.
template <class Fn>
void forEachLiveListener(const std::vector<Node*>& order,
                         const std::vector<std::unique_ptr<Engine::Listener>>& listeners,
                         Engine::Listener::Kind kind, Fn fn) {
    std::unordered_map<Node*, size_t> rank;
    for (size_t i = 0; i < order.size(); ++i) rank.emplace(order[i], i);
    std::vector<Engine::Listener*> live;
    for (const auto& l : listeners)
        if (l->alive && l->kind == kind && l->target->isRunning() && rank.count(l->target))
            live.push_back(l.get());
    // The stable sort keeps several listeners of one node in the order they were added.
    std::stable_sort(live.begin(), live.end(), [&](Engine::Listener* a, Engine::Listener* b) {
        return rank[a->target] < rank[b->target];
    });
    // Tested again here because an earlier listener may have removed this one or stopped its node.
    // Listeners added meanwhile are not in `live`.
    for (Engine::Listener* l : live)
        if (l->alive && l->target->isRunning() && !fn(l)) break;
}
}  // namespace

void Engine::dispatchTouch(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    if (event.kind == Kind::TouchBegan) {
        if (touch_) {  // one touch at a time: a new press cancels a stale one
            // The cancel goes through this same method and clears touch_ before the new touch is
            // set up; it carries the new press's point.
            InputEvent cancel = event;
            cancel.kind = Kind::TouchCancelled;
            dispatchTouch(cancel);
        }
        keyFocus_.touched();
        touch_ = std::make_unique<ActiveTouch>();
        touch_->touch.location = touch_->touch.startLocation = event.point;
        forEachLiveListener(listenerOrder(), listeners_, Listener::Kind::Touch, [&](Listener* l) {
            // A listener without a `began` handler, or one that returns false, does not claim the
            // touch, and the next one behind is asked.
            if (!l->touch.began || !l->touch.began(touch_->touch)) return true;
            touch_->claimers.push_back(l);
            // A claimer that swallows hides the touch from the listeners behind it; otherwise
            // several can claim it.
            return !l->touch.swallow;
        });
        return;
    }
    // Moves and ends that belong to no known touch, such as one dropped during a fade, are
    // ignored.
    if (!touch_) return;
    touch_->touch.location = event.point;
    // The loop works on copies, since touch_ is already gone when the handlers hear of an end or a
    // cancel.
    Touch touch = touch_->touch;
    std::vector<Listener*> claimers = touch_->claimers;
    if (event.kind != Kind::TouchMoved) touch_.reset();
    for (Listener* l : claimers) {
        // A claimer may have been removed since the touch began; its entry still exists because
        // compact() spares listeners while a touch lasts.
        if (!l->alive || !l->target->isRunning()) continue;
        const auto& handler = event.kind == Kind::TouchMoved   ? l->touch.moved
                              : event.kind == Kind::TouchEnded ? l->touch.ended
                                                               : l->touch.cancelled;
        if (handler) handler(touch);
    }
}

void Engine::dispatchKey(const InputEvent& event) {
    bool pressed = event.kind == InputEvent::Kind::KeyPressed;
    // Listeners that a focused item's action adds (a screen it opens) hear the next key only.
    std::vector<Node*> order = listenerOrder();
    if (pressed) keyFocus_.keyPressed(event.key, isTyping(), [&order] { return order; });
    forEachLiveListener(order, listeners_, Listener::Kind::Key, [&](Listener* l) {
        const auto& handler = pressed ? l->key.pressed : l->key.released;
        if (handler) handler(event.key);
        // Keys are not swallowed: whatever one listener does, the others hear the key too.
        return true;
    });
}

// --- drawing -------------------------------------------------------------------------------------

namespace {
// One node with its final transform and opacity. Both are worked out before sorting, because the
// sorted list no longer shows who is whose parent.
struct DrawItem {
    float globalDepth;
    Node* node;
    Transform world;
    uint8_t opacity;
};

void collect(Node* node, const Transform& parentWorld, unsigned parentOpacity,
             std::vector<DrawItem>& items) {
    // A hidden node takes its whole subtree with it.
    if (!node->isVisible()) return;
    Transform world = parentWorld * node->nodeToParentTransform();
    // Opacity 128 under a parent at 128 gives 128 * 128 / 255 = 64, rounded down.
    unsigned opacity = node->opacity() * parentOpacity / 255;
    // A node that does not cascade restarts its children at 255, which also shuts out the opacity
    // of its own ancestors.
    unsigned childOpacity = node->cascadesOpacity() ? opacity : 255;
    const auto& children = node->children();
    size_t i = 0;
    for (; i < children.size() && children[i]->localDepth() < 0; ++i)
        collect(children[i], world, childOpacity, items);
    items.push_back({node->globalDepth(), node, world, static_cast<uint8_t>(opacity)});
    for (; i < children.size(); ++i) collect(children[i], world, childOpacity, items);
}
}  // namespace

void Engine::drawScene(Renderer& renderer, Node* scene) {
    std::vector<DrawItem> items;
    items.reserve(256);
    collect(scene, Transform{}, 255, items);
    // Stable, so nodes of equal global depth keep the tree order from collect().
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.globalDepth < b.globalDepth;
    });
    for (const DrawItem& item : items) item.node->draw(renderer, item.world, item.opacity);
}

void Engine::draw(Renderer& renderer) {
    renderer.beginFrame(viewport_, colors::black);
    if (running_) drawScene(renderer, running_.get());
    keyFocus_.draw(renderer);
    // The black cover comes last and so lies over the focus mark as well. For a 1 second fade t is
    // 0.5 at 0.25, 1 at 0.5 and 0.5 again at 0.75, so the scenes change under full black; t = 0.5
    // gives alpha 128.
    if (transitionLength_ > 0) {
        float elapsed = static_cast<float>(transitionElapsed_);
        float half = transitionLength_ * 0.5f;
        float t = elapsed < half ? elapsed / half : 1 - (elapsed - half) / half;
        t = std::clamp(t, 0.0f, 1.0f);
        renderer.fillFrame({0, 0, 0, static_cast<uint8_t>(t * 255 + 0.5f)});
    }
    renderer.endFrame();
}

// Draws the current state without stepping the game or presenting the picture.
bool Engine::drawFrame() {
    Renderer* renderer = backend_ ? backend_->renderer() : nullptr;
    if (!renderer) return false;
    draw(*renderer);
    return true;
}

bool Engine::saveScreenshot(const std::string& path) {
    if (!drawFrame()) {
        LOG_ERROR("engine", "no renderer for the screenshot \"%s\"", printable(path, 160).c_str());
        return false;
    }
    // drawFrame() succeeded, so both the backend and its renderer exist here.
    bool saved = backend_->renderer()->savePNG(path);
    if (!saved)
        LOG_ERROR("engine", "could not write the screenshot \"%s\"", printable(path, 160).c_str());
    return saved;
}

}  // namespace engine
