#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/Input.h"
#include "engine/KeyFocus.h"
#include "engine/Renderer.h"
#include "engine/Types.h"

namespace engine {

class Node;
class Scene;
class Action;
class Script;

// The application the engine drives through its life cycle.
class Application {
  public:
    virtual ~Application() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The window is closing: the last moment to keep what must outlive the run.
    virtual void applicationWillTerminate() {}
};

// The engine: the running scene and its replacement, the frame, time, input and drawing.
// One per process, reached through Engine::instance().
class Engine {
  public:
    static Engine& instance();

    // --- set-up ---------------------------------------------------------------------------------
    void setBackend(std::unique_ptr<Backend> backend);
    Backend* backend() const { return backend_.get(); }
    void setDesignResolution(Size design);
    Size designSize() const { return viewport_.design; }
    Size frameSize() const;
    Size visibleSize() const { return viewport_.visibleSize; }
    Vec2 visibleOrigin() const { return viewport_.visibleOrigin; }
    const Viewport& viewport() const { return viewport_; }
    // Picture pixels per design point of the chosen picture set.
    void setContentScaleFactor(float factor) { contentScale_ = factor; }
    float contentScaleFactor() const { return contentScale_; }
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    double frameInterval() const { return frameInterval_; }

    // --- scenes ---------------------------------------------------------------------------------
    void runWithScene(std::unique_ptr<Scene> scene);
    // Replaces the running scene at once (fadeSeconds 0) or through a fade to black. The old
    // scene stops at once: none of its callbacks, actions or listeners run again.
    void replaceScene(std::unique_ptr<Scene> scene, float fadeSeconds = 0);
    // The same with the scene registered as `name` (SceneRegistry), built now; the pictures it
    // brings are read when it starts, once the old scene is gone (TextureCache::setDeferring).
    void replaceScene(const std::string& name, float fadeSeconds = 0);
    Scene* runningScene() const { return running_.get(); }
    // The scene a pending fade leads to, if any.
    Scene* incomingScene() const { return incoming_.get(); }
    bool isInTransition() const { return transitionLength_ > 0; }
    // Number of scene changes so far (tests and tools wait on this).
    int sceneChanges() const { return sceneChanges_; }

    // --- pause and drawing ----------------------------------------------------------------------
    // Pausing stops per-frame and timed callbacks, actions and animations; input still arrives.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Background / foreground: no frame processing or drawing while stopped.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // --- the frame ------------------------------------------------------------------------------
    // The application that hears of background and foreground (run() sets it too).
    void setApplication(Application* application) { application_ = application; }
    // Runs the application's launch and then frames until quit or `maxFrames` (0: no limit).
    int run(Application& application, uint64_t maxFrames);
    // One frame: input, callbacks, actions, animations, draw.
    void runFrame();
    uint64_t frameCount() const { return frame_; }
    // Input from a script or test, delivered at the start of the next frame.
    void queueInput(const InputEvent& event);
    // Called at the start of every frame with its number, before input (scripts feed it).
    void setFrameStartHook(std::function<void(uint64_t frame)> hook) {
        frameStartHook_ = std::move(hook);
    }
    // Every input event the frame handled, for recording.
    void setInputObserver(std::function<void(uint64_t frame, const InputEvent&)> observer);
    // Draws the current frame with the backend's renderer; false when there is none.
    bool drawFrame();
    // Draws the current frame and writes it as PNG.
    bool saveScreenshot(const std::string& path);
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // Shows the world debug drawing of physics rooms (a developer switch).
    void setDebugDraw(bool on) { debugDraw_ = on; }
    bool debugDraw() const { return debugDraw_; }

    // Tears everything down (scenes, callbacks, caches) so a test can start afresh.
    void reset();

    // --- services for nodes ---------------------------------------------------------------------
    struct Scheduled;
    struct RunningAction;
    struct Listener;
    void addScheduled(Node* target, const std::string& key, int phase, float interval, bool once,
                      std::function<void(float)> callback);
    void removeScheduled(Node* target, const std::string& key, int phase);
    bool hasScheduled(const Node* target, const std::string& key, int phase) const;
    Action* addAction(Node* target, std::unique_ptr<Action> action);
    void removeAction(Node* target, Action* action);
    void removeAllActions(Node* target);
    int actionCount(const Node* target) const;
    void addTouchListener(Node* target, const TouchListener& listener);
    void addKeyListener(Node* target, const KeyListener& listener);
    void addResizeListener(Node* target, const ResizeListener& listener);
    // The keyboard's and gamepad's focus in the menus.
    const KeyFocus& keyFocus() const { return keyFocus_; }
    // Everything tied to a node that is being destroyed.
    void forgetNode(Node* node);
    // A detached node, destroyed at the end of the frame.
    void retire(std::unique_ptr<Node> node);
    uint64_t nextArrival() { return ++arrival_; }
    // Text typed this frame goes to this function (the focused edit box), if any.
    void setTextReceiver(std::function<void(const std::string&)> receiver);
    void setTextInputActive(bool active);
    bool isTyping() const { return static_cast<bool>(textReceiver_); }

    Engine();
    ~Engine();

  private:
    void dispatch(const InputEvent& event);
    void dispatchTouch(const InputEvent& event);
    void dispatchKey(const InputEvent& event);
    void noticeResize();
    void runScheduled(int phase, float dt);
    void runActions(float dt);
    void advanceTransition(float dt);
    void startIncomingScene();
    void compact();
    void collectGarbage();
    void draw(Renderer& renderer);
    void drawScene(Renderer& renderer, Node* scene);
    std::vector<Node*> listenerOrder() const;

    std::unique_ptr<Backend> backend_;
    Application* application_ = nullptr;
    Viewport viewport_;
    float contentScale_ = 1;
    double frameInterval_ = 1.0 / 60.0;

    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> incoming_;
    float transitionLength_ = 0;
    double transitionElapsed_ = 0;  // double, so 120 frames make exactly 2 s
    int sceneChanges_ = 0;

    bool paused_ = false;
    bool animating_ = true;
    bool quit_ = false;
    bool debugDraw_ = false;
    uint64_t frame_ = 0;
    uint64_t arrival_ = 0;

    std::vector<std::unique_ptr<Scheduled>> scheduled_;
    std::vector<std::unique_ptr<RunningAction>> actions_;
    std::vector<std::unique_ptr<Listener>> listeners_;
    bool needsCompaction_ = false;
    std::vector<std::unique_ptr<Node>> retired_;
    // A scene went: the pictures only it used are let go once it is destroyed.
    bool sceneRetired_ = false;
    std::vector<InputEvent> queuedInput_;
    std::function<void(uint64_t, const InputEvent&)> inputObserver_;
    std::function<void(uint64_t)> frameStartHook_;
    std::function<void(const std::string&)> textReceiver_;
    KeyFocus keyFocus_;

    // The one touch in progress and the listeners that claimed it.
    struct ActiveTouch;
    std::unique_ptr<ActiveTouch> touch_;
};

// Scheduling phases: per-frame callbacks first, then (after actions) animation steps.
enum SchedulePhase { kPhaseUpdate = 0, kPhaseAnimation = 1 };

}  // namespace engine
