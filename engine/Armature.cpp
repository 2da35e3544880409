/*
 * Plays skeletal animation by moving one child picture per drawable bone. The constructor builds
 * the pictures, measures the rest pose for size and anchor, and schedules step(). From then on
 * step() advances the playhead in frames, reports events and movement changes to the handlers, and
 * ends by posing the bones. Pictures, shown displays and world poses are parallel lists indexed
 * like the bones in the shared data. Since a handler may call back into play(), a generation
 * counter tells the stepping code when its movement has been replaced.
 */
#include "engine/Armature.h"

#include <algorithm>
#include <cmath>

#include "engine/ArmatureStore.h"
#include "engine/Log.h"
#include "engine/Picture.h"

namespace engine {
namespace {

// More passes than this in one step (an absurd speed scale) are skipped rather than reported.
constexpr int kMaxPassesPerStep = 64;

}  // namespace

std::unique_ptr<Armature> Armature::create(const std::string& name) {
    std::shared_ptr<const ArmatureData> data = ArmatureStore::instance().find(name);
    if (!data) {
        LOG_WARN("armature", "unknown armature '%s' (is its animation file loaded?)", name.c_str());
        return nullptr;
    }
    return std::make_unique<Armature>(std::move(data));
}

// The order matters: measuring needs the pictures, and the pose is applied once more because
// measuring changes the origin offset that positions depend on.
Armature::Armature(std::shared_ptr<const ArmatureData> data) : data_(std::move(data)) {
    setName(data_->name);
    setCascadeOpacity(true);
    buildBones();
    measureRestPose();
    applyPose();
    scheduleAnimationStep([this](float dt) { step(dt); });
}

Armature::~Armature() = default;

void Armature::buildBones() {
    const size_t count = data_->bones.size();
    pictures_.assign(count, nullptr);
    shownDisplay_.assign(count, -1);
    world_.assign(count, WorldPose{});
    for (size_t i = 0; i < count; ++i) {
        const BoneData& bone = data_->bones[i];
        if (bone.displays.empty()) continue;
        // A bone hidden at rest has a negative display but still gets its first picture, so that a
        // movement can show it later; applyPose() keeps it hidden until then.
        int display = std::max(bone.rest.display, 0);
        auto picture = Picture::create(bone.displays[static_cast<size_t>(display)]);
        if (!picture) continue;
        picture->setName(bone.name);
        picture->setAnchor(bone.pivot);
        shownDisplay_[i] = display;
        pictures_[i] = addChild(std::move(picture), bone.depth);
    }
}

// Measures with a zero offset, so the boxes are in the bones' own space. Boxes spanning x -30 to
// 50 and y 0 to 120 give a size of 80 by 120, an offset of (30, 0) and an anchor of (0.375, 0),
// which puts the skeleton's origin on the node's position. With nothing visible, or no area, size
// and anchor stay as they were.
void Armature::measureRestPose() {
    originOffset_ = {};
    applyPose();
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (Picture* picture : pictures_) {
        if (!picture || !picture->isVisible()) continue;
        Rect box = picture->boundingBox();
        if (!any) {
            minX = box.minX(), minY = box.minY(), maxX = box.maxX(), maxY = box.maxY();
            any = true;
            continue;
        }
        minX = std::min(minX, box.minX());
        minY = std::min(minY, box.minY());
        maxX = std::max(maxX, box.maxX());
        maxY = std::max(maxY, box.maxY());
    }
    if (!any || maxX <= minX || maxY <= minY) return;
    Size size{maxX - minX, maxY - minY};
    originOffset_ = {-minX, -minY};
    setContentSize(size);
    setAnchor({originOffset_.x / size.width, originOffset_.y / size.height});
}

// An index out of range leaves the present movement running. Otherwise the first pose shows at
// once, while the start report waits for the next step, so a handler set right after this call
// still hears it.
void Armature::play(int index, LoopMode loop) {
    if (index < 0 || index >= static_cast<int>(data_->movements.size())) {
        LOG_WARN("armature", "'%s' has no movement %d", data_->name.c_str(), index);
        return;
    }
    current_ = &data_->movements[static_cast<size_t>(index)];
    currentIndex_ = index;
    loop_ = loop == LoopMode::AsAuthored ? current_->loop : loop == LoopMode::On;
    active_ = true;
    paused_ = false;
    startPending_ = true;
    playhead_ = 0;
    nextEvent_ = 0;
    ++generation_;
    applyPose();
}

// The result tells step() whether to go on: false once the handler has started a movement or
// paused this one.
bool Armature::report(MovementEvent type) {
    if (!movementHandler_) return true;
    const unsigned generation = generation_;
    movementHandler_(this, type, current_->name);
    return generation == generation_ && !paused_;
}

// The cursor only moves forward, so events must be sorted by frame. It moves on before the handler
// is called, so an event whose handler pauses is not repeated on resuming. The handler gets the
// event's own frame and the playhead's: 5 and 7 for an event at 5 reached with the playhead at
// 7.4.
bool Armature::fireEventsUpTo(float frame) {
    const std::vector<FrameEventData>& events = current_->events;
    while (nextEvent_ < events.size() && static_cast<float>(events[nextEvent_].frame) <= frame) {
        const FrameEventData& event = events[nextEvent_++];
        if (!frameHandler_) continue;
        const unsigned generation = generation_;
        frameHandler_(event.bone, event.name, event.frame, static_cast<int>(playhead_));
        if (generation != generation_ || paused_) return false;
    }
    return true;
}

void Armature::step(float dt) {
    // Handlers may restart, pause or remove this armature; every report checks for that.
    if (current_ && active_ && !paused_) {
        bool goOn = true;
        if (startPending_) {
            startPending_ = false;
            goOn = report(MovementEvent::Start);
        }
        const float frames = dt * speedScale_ * data_->frameRate;
        if (goOn && frames > 0) {
            const float duration = static_cast<float>(current_->duration);
            playhead_ += frames;
            for (int pass = 0; goOn; ++pass) {
                // Events are fired up to the end of this pass before wrapping. At 18 of 20 frames
                // with 5 to add, the playhead is 23: events up to 20 fire, it wraps to 3, the loop
                // is reported, and the second pass fires events up to 3.
                goOn = fireEventsUpTo(std::min(playhead_, duration));
                if (!goOn || playhead_ < duration) break;
                if (!loop_) {
                    playhead_ = duration;
                    // Cleared before the report, so that a play() call from the handler can set it
                    // again and keep it set.
                    active_ = false;
                    report(MovementEvent::Complete);
                    break;
                }
                playhead_ -= duration;
                nextEvent_ = 0;
                if (pass >= kMaxPassesPerStep) playhead_ = std::fmod(playhead_, duration);
                goOn = report(MovementEvent::LoopComplete);
            }
        }
    }
    // Runs even when paused or idle, so the bones still follow a change of the armature's global
    // depth.
    applyPose();
}

void Armature::applyPose() {
    const ArmatureData& data = *data_;
    const float depth = globalDepth();
    for (size_t i = 0; i < data.bones.size(); ++i) {
        const BoneData& bone = data.bones[i];
        BonePose local = current_
                             ? samplePose(data, *current_, static_cast<int>(i), playhead_, loop_)
                             : bone.rest;
        WorldPose& w = world_[i];
        // The parent's world pose must already be computed in this pass, so parents have to come
        // before their children in the bone list.
        if (bone.parent >= 0) {
            const WorldPose& p = world_[static_cast<size_t>(bone.parent)];
            // Scaled by the parent, then turned clockwise by the parent's rotation.
            float x = local.position.x * p.scaleX, y = local.position.y * p.scaleY;
            // With the y axis pointing up, a parent turned 90 degrees has cosine 0 and sine 1, so
            // a child offset of (10, 0) becomes (0, -10).
            w.position = {p.position.x + x * p.cosR + y * p.sinR,
                          p.position.y - x * p.sinR + y * p.cosR};
            w.rotation = p.rotation + local.rotation;
            w.scaleX = p.scaleX * local.scaleX;
            w.scaleY = p.scaleY * local.scaleY;
            w.opacity = p.opacity * local.opacity / 255.0f;
        } else {
            w.position = local.position;
            w.rotation = local.rotation;
            w.scaleX = local.scaleX;
            w.scaleY = local.scaleY;
            w.opacity = local.opacity;
        }
        float radians = degreesToRadians(w.rotation);
        w.cosR = std::cos(radians);
        w.sinR = std::sin(radians);

        Picture* picture = pictures_[i];
        // A bone without a picture is skipped only now, since its children still need the world
        // pose computed above.
        if (!picture) continue;
        picture->setPosition(w.position + originOffset_);
        picture->setRotation(w.rotation);
        picture->setScaleX(w.scaleX);
        picture->setScaleY(w.scaleY);
        picture->setOpacity(static_cast<uint8_t>(std::clamp(w.opacity, 0.0f, 255.0f) + 0.5f));
        // Bones are drawn with their armature, wherever its global depth puts it.
        picture->setGlobalDepth(depth);
        picture->setVisible(local.display >= 0);
        // The texture changes only when the display differs from the one shown. The new index is
        // recorded only on success, so a failed change is tried again at the next pose.
        if (local.display >= 0 && local.display != shownDisplay_[i] &&
            picture->setTexture(bone.displays[static_cast<size_t>(local.display)]))
            shownDisplay_[i] = local.display;
    }
}

// Null means either an unknown name or a bone without a picture. The picture stays owned by the
// armature, and position, rotation, scale, opacity, depth and visibility set on it are overwritten
// by the next pose.
Picture* Armature::bonePicture(const std::string& bone) const {
    for (size_t i = 0; i < data_->bones.size(); ++i)
        if (data_->bones[i].name == bone) return pictures_[i];
    return nullptr;
}

}  // namespace engine
