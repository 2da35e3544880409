#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ArmatureData.h"
#include "engine/Node.h"

namespace engine {

class Picture;

// What a movement reports while it plays.
enum class MovementEvent { Start = 0, Complete = 1, LoopComplete = 2 };

// Whether a movement repeats: as its file says, or forced off or on.
enum class LoopMode { AsAuthored = -1, Off = 0, On = 1 };

// A skeletal animation: one Picture child per bone that has a display, posed every frame from the
// current movement. The armature advances after actions, only while it is in the running scene
// and the engine is not paused, whether or not it is visible. By default the origin of the bone
// space (for the rat: between its feet) sits at the armature's position; the content size is the
// rest pose's bounding box, so an anchor such as (0.5, 0) refers to that box.
class Armature : public Node {
  public:
    using MovementHandler =
        std::function<void(Armature* armature, MovementEvent type, const std::string& movement)>;
    using FrameHandler = std::function<void(const std::string& bone, const std::string& event,
                                            int originFrame, int currentFrame)>;

    // An armature made from the store's data of that name; null with one log line when unknown.
    static std::unique_ptr<Armature> create(const std::string& name);
    explicit Armature(std::shared_ptr<const ArmatureData> data);
    ~Armature() override;

    const ArmatureData& data() const { return *data_; }

    // Starts movement `index` from its first frame. START is reported on the next step.
    void play(int index, LoopMode loop = LoopMode::AsAuthored);
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    // A movement is running: started, not paused, and (without looping) not at its end.
    bool isPlaying() const { return current_ && active_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Multiplies the playing speed; 0 or less holds the pose.
    void setSpeedScale(float scale) { speedScale_ = scale; }
    float speedScale() const { return speedScale_; }

    int currentMovementIndex() const { return currentIndex_; }
    // The playhead in frames within the current pass.
    float currentFrame() const { return playhead_; }

    void setMovementHandler(MovementHandler handler) { movementHandler_ = std::move(handler); }
    void setFrameHandler(FrameHandler handler) { frameHandler_ = std::move(handler); }

    // The picture drawn for a bone, or null (no such bone, no display, or a missing picture).
    Picture* bonePicture(const std::string& bone) const;

    // Moves the playhead by `dt` seconds and poses the bones; the engine calls it every frame.
    void step(float dt);

  private:
    struct WorldPose {
        Vec2 position;
        float rotation, cosR, sinR;
        float scaleX, scaleY, opacity;
    };

    void buildBones();
    void measureRestPose();
    // Reports through the handler; false when the handler changed what plays (or paused it).
    bool report(MovementEvent type);
    bool fireEventsUpTo(float frame);
    void applyPose();

    std::shared_ptr<const ArmatureData> data_;
    std::vector<Picture*> pictures_;  // per bone, null when the bone draws nothing
    std::vector<int> shownDisplay_;   // per bone, the display its picture holds now
    std::vector<WorldPose> world_;
    Vec2 originOffset_;  // bone-space origin within the content box

    const MovementData* current_ = nullptr;
    int currentIndex_ = -1;
    bool loop_ = false;
    bool active_ = false;
    bool paused_ = false;
    bool startPending_ = false;
    float playhead_ = 0;
    size_t nextEvent_ = 0;
    unsigned generation_ = 0;  // counts play() calls, so handlers that restart are noticed
    float speedScale_ = 1;

    MovementHandler movementHandler_;
    FrameHandler frameHandler_;
};

}  // namespace engine
