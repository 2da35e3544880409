/*
 * Turns an animation file's JSON text into armature data, then computes a bone's pose at any point
 * of a movement from that data. Parsing goes down from file to armature, bones, movements, tracks
 * and keyframes, with a Reader at each level that shares one error string; the first failure
 * travels back up as false. Bones are read before movements because tracks and events name them.
 * The checks made here on frame ranges, key order and display indices are what let samplePose
 * index its tables without testing them again.
 */
#include "engine/ArmatureData.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>

namespace engine {
namespace {

using Value = rapidjson::Value;

// Far beyond what a real animation needs (a few dozen bones, a few hundred frames); nothing is
// sized from a number in the file without these bounds.
constexpr int kMaxFrames = 10000;
constexpr size_t kMaxBones = 256;
// Every track keeps one entry per frame of its movement; this caps them for the whole file.
constexpr size_t kMaxTrackFrames = size_t{1} << 21;

// A JSON number that fits a float.
bool toFloat(const Value& v, float& out) {
    // The test is negated so that a NaN, which fails every comparison, is refused along with
    // numbers too large for a float, such as 1e39. Converting only after the check keeps
    // infinities out of the pose arithmetic.
    if (!v.IsNumber() || !(std::fabs(v.GetDouble()) <= FLT_MAX)) return false;
    out = static_cast<float>(v.GetDouble());
    return true;
}

// Reads one JSON object's fields; the first problem found stops the whole file.
class Reader {
  public:
    // Keeps references to the JSON value and the error string, so both must outlive the reader. It
    // may wrap a value of the wrong type, which lets fail() say where that value is; callers test
    // IsObject() before they read a field.
    Reader(const Value& object, std::string where, std::string& error)
        : object_(object), where_(std::move(where)), error_(error) {}

    // Returns false so that callers can write `return fail(...)`. A message already stored is
    // kept, which leaves the innermost and earliest problem in place while the callers unwind.
    bool fail(const std::string& what) const {
        if (error_.empty()) error_ = where_ + ": " + what;
        return false;
    }

    const Value* field(const char* name) const {
        auto it = object_.FindMember(name);
        return it == object_.MemberEnd() ? nullptr : &it->value;
    }

    // An absent field counts as success and leaves `out` as it was, so the defaults in the data
    // structs stand. The optional reads of integers, booleans and texts work the same way.
    bool number(const char* name, float& out) const {
        const Value* v = field(name);
        if (!v) return true;
        if (!toFloat(*v, out)) return fail(std::string("'") + name + "' must be a number");
        return true;
    }

    bool integer(const char* name, int& out, bool required = false) const {
        const Value* v = field(name);
        if (!v) return required ? fail(std::string("'") + name + "' is missing") : true;
        if (!v->IsInt()) return fail(std::string("'") + name + "' must be a whole number");
        out = v->GetInt();
        return true;
    }

    bool boolean(const char* name, bool& out) const {
        const Value* v = field(name);
        if (!v) return true;
        if (!v->IsBool()) return fail(std::string("'") + name + "' must be true or false");
        out = v->GetBool();
        return true;
    }

    // Only a required text is refused when empty; an optional one may be "", which the callers
    // treat like an absent field for a bone's parent or an event's bone.
    bool text(const char* name, std::string& out, bool required = false) const {
        const Value* v = field(name);
        if (!v) return required ? fail(std::string("'") + name + "' is missing") : true;
        if (!v->IsString() || (required && v->GetStringLength() == 0))
            return fail(std::string("'") + name + "' must be a non-empty text");
        // Copies by length, so the result owns its characters after the JSON document is gone and
        // a zero character inside the text does not cut it short.
        out.assign(v->GetString(), v->GetStringLength());
        return true;
    }

    // An array field; null (with `ok` false) when it is present but not an array.
    const Value* array(const char* name, bool required, bool& ok) const {
        // There are three outcomes: a list, null with `ok` true for an absent optional field, and
        // null with `ok` false after an error. A null result alone therefore does not mean
        // failure, and callers must look at `ok`.
        const Value* v = field(name);
        ok = true;
        if (!v) {
            if (required) ok = fail(std::string("'") + name + "' is missing");
            return nullptr;
        }
        if (!v->IsArray()) {
            ok = fail(std::string("'") + name + "' must be a list");
            return nullptr;
        }
        return v;
    }

    const std::string& where() const { return where_; }

  private:
    const Value& object_;
    std::string where_;
    std::string& error_;
};

// Builds the location used in messages, for example "file.armatures[0]" from "file", "armatures"
// and 0.
std::string indexed(const std::string& where, const char* list, size_t i) {
    return where + "." + list + "[" + std::to_string(i) + "]";
}

// The name must match exactly, including upper and lower case. Without the field the keyframe
// moves linearly.
bool readTween(const Reader& r, Tween& out) {
    std::string name = "linear";
    if (!r.text("tween", name)) return false;
    static const std::map<std::string, Tween> kTweens = {{"linear", Tween::Linear},
                                                         {"step", Tween::Step},
                                                         {"easeIn", Tween::EaseIn},
                                                         {"easeOut", Tween::EaseOut},
                                                         {"easeInOut", Tween::EaseInOut}};
    auto it = kTweens.find(name);
    if (it == kTweens.end()) return r.fail("unknown tween '" + name + "'");
    out = it->second;
    return true;
}

bool readOpacity(const Reader& r, float& out) {
    if (!r.number("opacity", out)) return false;
    if (out < 0 || out > 255) return r.fail("'opacity' must lie in 0..255");
    return true;
}

// The bone's displays must be read before this call, since their count sets the upper limit. With
// two displays -1, 0 and 1 pass; with none only -1 does. `out` must already hold the default to
// use when the field is absent.
bool readDisplay(const Reader& r, const BoneData& bone, int& out) {
    if (!r.integer("display", out)) return false;
    if (out < -1 || out >= static_cast<int>(bone.displays.size()))
        return r.fail("'display' " + std::to_string(out) + " is not one of the bone's displays");
    return true;
}

bool readBone(const Value& v, const std::string& where, const std::vector<BoneData>& earlier,
              BoneData& bone, std::string& error) {
    Reader r(v, where, error);
    if (!v.IsObject()) return r.fail("a bone must be an object");
    if (!r.text("name", bone.name, true)) return false;
    // Names must be unique because parents, tracks and events refer to bones by name.
    for (const BoneData& other : earlier)
        if (other.name == bone.name) return r.fail("bone '" + bone.name + "' appears twice");
    std::string parent;
    if (!r.text("parent", parent)) return false;
    if (!parent.empty()) {
        // Searching only the bones already read means that a parent's index is lower than its
        // child's. This rules out cycles and lets a single pass in list order meet each parent
        // before its children.
        auto it = std::find_if(earlier.begin(), earlier.end(),
                               [&](const BoneData& b) { return b.name == parent; });
        if (it == earlier.end())
            return r.fail("unknown parent '" + parent + "' (parents come before their children)");
        bone.parent = static_cast<int>(it - earlier.begin());
    }
    BonePose& rest = bone.rest;
    if (!r.number("x", rest.position.x) || !r.number("y", rest.position.y) ||
        !r.number("rotation", rest.rotation) || !r.number("scaleX", rest.scaleX) ||
        !r.number("scaleY", rest.scaleY) || !readOpacity(r, rest.opacity) ||
        !r.integer("z", bone.depth))
        return false;
    if (const Value* pivot = r.field("pivot")) {
        if (!pivot->IsArray() || pivot->Size() != 2 || !toFloat((*pivot)[0], bone.pivot.x) ||
            !toFloat((*pivot)[1], bone.pivot.y))
            return r.fail("'pivot' must be a list of two numbers");
    }
    bool ok = true;
    if (const Value* displays = r.array("displays", false, ok)) {
        for (const Value& d : displays->GetArray()) {
            if (!d.IsString() || d.GetStringLength() == 0)
                return r.fail("'displays' must list picture names");
            bone.displays.emplace_back(d.GetString(), d.GetStringLength());
        }
    }
    if (!ok) return false;
    // The default is the first picture, or nothing for a bone without pictures. It has to be set
    // after the list is filled and before readDisplay, which replaces it only when the file names
    // a display.
    rest.display = bone.displays.empty() ? -1 : 0;
    return readDisplay(r, bone, rest.display);
}

bool readKeyframe(const Value& v, const std::string& where, const BoneData& bone, int duration,
                  Keyframe& key, std::string& error) {
    Reader r(v, where, error);
    if (!v.IsObject()) return r.fail("a keyframe must be an object");
    // A keyframe that names no display shows the bone's rest display, not the one of the keyframe
    // before it.
    key.display = bone.rest.display;
    if (!r.integer("frame", key.frame, true) || !r.number("x", key.offset.x) ||
        !r.number("y", key.offset.y) || !r.number("rotation", key.rotation) ||
        !r.number("scaleX", key.scaleX) || !r.number("scaleY", key.scaleY) ||
        !readOpacity(r, key.opacity) || !readDisplay(r, bone, key.display) ||
        !readTween(r, key.tween))
        return false;
    // Both ends are allowed, so a movement of 10 frames has 11 possible key positions, 0 to 10.
    // The lookup table in readTrack has one entry for each.
    if (key.frame < 0 || key.frame > duration)
        return r.fail("'frame' " + std::to_string(key.frame) + " lies outside 0.." +
                      std::to_string(duration));
    return true;
}

bool readTrack(const Value& keys, const std::string& where, const ArmatureData& armature,
               int boneIndex, int duration, BoneTrack& track, std::string& error) {
    Reader r(keys, where, error);
    if (!keys.IsArray() || keys.Empty())
        return r.fail("a track must be a non-empty list of keyframes");
    // Since no two keys may share a frame, a longer list must be wrong. Testing this first avoids
    // reading a huge list only to find the duplicate afterwards.
    if (keys.Size() > static_cast<size_t>(duration) + 1)
        return r.fail("more keyframes than the movement has frames");
    track.bone = boneIndex;
    const BoneData& bone = armature.bones[static_cast<size_t>(boneIndex)];
    for (size_t i = 0; i < keys.Size(); ++i) {
        Keyframe key;
        if (!readKeyframe(keys[static_cast<rapidjson::SizeType>(i)],
                          where + "[" + std::to_string(i) + "]", bone, duration, key, error))
            return false;
        track.keys.push_back(key);
    }
    // The file may list keys in any order. Sorting puts equal frames side by side, so the loop
    // below finds duplicates by comparing neighbours, and the table after it can be filled in one
    // pass.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
    for (size_t i = 1; i < track.keys.size(); ++i)
        if (track.keys[i].frame == track.keys[i - 1].frame)
            return r.fail("two keyframes on frame " + std::to_string(track.keys[i].frame));
    // Precomputes the key in force at each whole frame, so sampling needs no search. With keys on
    // frames 2 and 6 and a duration of 10, frames 0 to 1 hold -1, frames 2 to 5 hold 0 and frames
    // 6 to 10 hold 1.
    track.keyAtFrame.assign(static_cast<size_t>(duration) + 1, -1);
    size_t next = 0;
    for (int f = 0; f <= duration; ++f) {
        while (next < track.keys.size() && track.keys[next].frame <= f) ++next;
        // `next` counts the keys at or before `f`, so the last of them is at `next - 1`; before
        // the first key this gives -1.
        track.keyAtFrame[static_cast<size_t>(f)] = static_cast<int>(next) - 1;
    }
    return true;
}

int boneIndex(const ArmatureData& armature, const std::string& name) {
    for (size_t i = 0; i < armature.bones.size(); ++i)
        if (armature.bones[i].name == name) return static_cast<int>(i);
    return -1;
}

bool readMovement(const Value& v, const std::string& where, const ArmatureData& armature,
                  size_t& trackFramesLeft, MovementData& movement, std::string& error) {
    Reader r(v, where, error);
    if (!v.IsObject()) return r.fail("a movement must be an object");
    if (!r.text("name", movement.name, true) || !r.integer("frames", movement.duration, true) ||
        !r.boolean("loop", movement.loop))
        return false;
    // A movement has at least one frame, so its length is never zero when samplePose shifts a key
    // by one pass.
    if (movement.duration < 1) return r.fail("'frames' must be at least 1");
    if (movement.duration > kMaxFrames)
        return r.fail("'frames' must be at most " + std::to_string(kMaxFrames));
    // Each bone begins without a track, which samplePose answers with the rest pose. The table has
    // one entry per bone, so the armature's bones must be complete by now.
    movement.trackOfBone.assign(armature.bones.size(), -1);
    if (const Value* tracks = r.field("tracks")) {
        if (!tracks->IsObject()) return r.fail("'tracks' must map bone names to keyframe lists");
        for (const auto& member : tracks->GetObject()) {
            std::string bone(member.name.GetString(), member.name.GetStringLength());
            int index = boneIndex(armature, bone);
            if (index < 0) return r.fail("track for unknown bone '" + bone + "'");
            // Charges the track's table against the budget shared by the whole file before the
            // table is allocated. A movement of 100 frames costs 101 per track, however few keys
            // the track has.
            size_t frames = static_cast<size_t>(movement.duration) + 1;
            if (frames > trackFramesLeft) return r.fail("the file's tracks hold too many frames");
            trackFramesLeft -= frames;
            BoneTrack track;
            if (!readTrack(member.value, where + ".tracks." + bone, armature, index,
                           movement.duration, track, error))
                return false;
            // The index is taken before the push, when the size of the list equals the position
            // the new track will get.
            movement.trackOfBone[static_cast<size_t>(index)] =
                static_cast<int>(movement.tracks.size());
            movement.tracks.push_back(std::move(track));
        }
    }
    bool ok = true;
    if (const Value* events = r.array("events", false, ok)) {
        for (size_t i = 0; i < events->Size(); ++i) {
            const Value& e = (*events)[static_cast<rapidjson::SizeType>(i)];
            Reader er(e, indexed(where, "events", i), error);
            if (!e.IsObject()) return er.fail("an event must be an object");
            FrameEventData event;
            if (!er.integer("frame", event.frame, true) || !er.text("name", event.name, true) ||
                !er.text("bone", event.bone))
                return false;
            if (event.frame < 0 || event.frame > movement.duration)
                return er.fail("'frame' " + std::to_string(event.frame) + " lies outside 0.." +
                               std::to_string(movement.duration));
            // An event need not belong to a bone, but a bone it names must exist.
            if (!event.bone.empty() && boneIndex(armature, event.bone) < 0)
                return er.fail("unknown bone '" + event.bone + "'");
            movement.events.push_back(std::move(event));
        }
        // Playback can then walk the events with one rising index. The stable sort keeps events on
        // the same frame in the order the file lists them.
        std::stable_sort(
            movement.events.begin(), movement.events.end(),
            [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
    }
    return ok;
}

bool readArmature(const Value& v, const std::string& where, size_t& trackFramesLeft,
                  ArmatureData& armature, std::string& error) {
    Reader r(v, where, error);
    if (!v.IsObject()) return r.fail("an armature must be an object");
    if (!r.text("name", armature.name, true) || !r.number("frameRate", armature.frameRate))
        return false;
    // Zero is excluded and 1000 is allowed; without the field the default of 24 is checked and
    // passes.
    if (!(armature.frameRate > 0 && armature.frameRate <= 1000))
        return r.fail("'frameRate' must lie in (0, 1000]");
    bool ok = true;
    const Value* bones = r.array("bones", true, ok);
    if (!ok) return false;
    if (bones->Size() > kMaxBones)
        return r.fail("more than " + std::to_string(kMaxBones) + " bones");
    for (size_t i = 0; i < bones->Size(); ++i) {
        BoneData bone;
        if (!readBone((*bones)[static_cast<rapidjson::SizeType>(i)], indexed(where, "bones", i),
                      armature.bones, bone, error))
            return false;
        // The bone is appended only once it is complete, so readBone sees just the earlier bones
        // in the list and a bone cannot be its own parent.
        armature.bones.push_back(std::move(bone));
    }
    const Value* movements = r.array("movements", true, ok);
    if (!ok) return false;
    for (size_t i = 0; i < movements->Size(); ++i) {
        MovementData movement;
        if (!readMovement((*movements)[static_cast<rapidjson::SizeType>(i)],
                          indexed(where, "movements", i), armature, trackFramesLeft, movement,
                          error))
            return false;
        armature.movements.push_back(std::move(movement));
    }
    return true;
}

// Maps the linear progress `u`, 0 to 1 between two keys, to the share of the next key's values. At
// 0.5 EaseIn gives 0.25, EaseOut 0.75 and EaseInOut 0.5. Step stays at 0, so the values jump only
// when the next key itself is reached.
float eased(Tween tween, float u) {
    switch (tween) {
        case Tween::Linear:
            return u;
        case Tween::Step:
            return 0;
        case Tween::EaseIn:
            return u * u;
        case Tween::EaseOut:
            return u * (2 - u);
        case Tween::EaseInOut:
            return u * u * (3 - 2 * u);
    }
    return u;
}

// Gives exactly `a` when `u` is 0, which holds a key's values unchanged. Rotations are mixed as
// plain numbers, not along the shorter arc: halfway from 350 to 10 is 180.
float mix(float a, float b, float u) {
    return a + (b - a) * u;
}

}  // namespace

bool parseArmatureFile(const std::string& text,
                       std::vector<std::shared_ptr<const ArmatureData>>& armatures,
                       std::string& error) {
    // Clears both outputs first, and `armatures` is filled only at the very end. After a failure
    // the caller therefore gets an empty list and never part of a file.
    armatures.clear();
    error.clear();
    rapidjson::Document doc;
    // Iterative parsing: no nesting depth can overflow the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError()) {
        error = std::string("not valid JSON at byte ") + std::to_string(doc.GetErrorOffset()) +
                ": " + rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    // The readers point into `doc`, which must stay alive until the loop is done. The finished
    // data holds copies and does not depend on it.
    Reader r(doc, "file", error);
    if (!doc.IsObject()) return r.fail("the file must hold one object");
    // A file that gives no version is read as version 1.
    int version = 1;
    if (!r.integer("version", version)) return false;
    if (version != 1) return r.fail("version " + std::to_string(version) + " is not supported");
    bool ok = true;
    const Value* list = r.array("armatures", true, ok);
    if (!ok) return false;
    std::vector<std::shared_ptr<const ArmatureData>> parsed;
    // One budget for all armatures, passed by reference down to readMovement, so splitting tracks
    // over many movements or armatures does not raise the limit.
    size_t trackFramesLeft = kMaxTrackFrames;
    for (size_t i = 0; i < list->Size(); ++i) {
        auto armature = std::make_shared<ArmatureData>();
        if (!readArmature((*list)[static_cast<rapidjson::SizeType>(i)],
                          indexed("file", "armatures", i), trackFramesLeft, *armature, error))
            return false;
        parsed.push_back(std::move(armature));
    }
    armatures = std::move(parsed);
    return true;
}

// `movement` must belong to `armature` and `bone` must be a valid index, as neither is checked.
// The result is relative to the parent bone; combining it with the parent's pose is left to the
// caller.
BonePose samplePose(const ArmatureData& armature, const MovementData& movement, int bone,
                    float frame, bool loop) {
    const BoneData& data = armature.bones[static_cast<size_t>(bone)];
    BonePose pose = data.rest;
    int trackIndex = movement.trackOfBone[static_cast<size_t>(bone)];
    if (trackIndex < 0) return pose;
    const BoneTrack& track = movement.tracks[static_cast<size_t>(trackIndex)];
    const std::vector<Keyframe>& keys = track.keys;

    // Keeps the lookup below inside the table, which has duration + 1 entries. The cast then drops
    // the fraction, so frame 4.7 uses the entry of frame 4.
    frame = std::clamp(frame, 0.0f, static_cast<float>(movement.duration));
    int at = track.keyAtFrame[static_cast<size_t>(frame)];
    // The segment holding `frame`: from key `from` (at frame `start`) towards key `to` (at `end`).
    const Keyframe* from;
    const Keyframe* to;
    float start, end;
    // Before the first key a looping movement is still coming from the last key of the previous
    // pass, so that key is moved back by one duration. With 20 frames and keys on 5 and 15, frame
    // 2 lies between -5 and 5, which gives a linear progress of 0.7. Without looping both ends are
    // the first key, whose values are held.
    if (at < 0) {
        to = &keys.front();
        from = loop ? &keys.back() : to;
        end = static_cast<float>(to->frame);
        start = static_cast<float>(from->frame - (loop ? movement.duration : 0));
    } else if (static_cast<size_t>(at) + 1 < keys.size()) {
        from = &keys[static_cast<size_t>(at)];
        to = from + 1;
        start = static_cast<float>(from->frame);
        end = static_cast<float>(to->frame);
    } else {
        // After the last key a looping movement heads for the first key of the next pass. With the
        // same keys on 5 and 15, frame 18 lies between 15 and 25, a progress of 0.3. Without
        // looping the last key is held.
        from = &keys.back();
        to = loop ? &keys.front() : from;
        start = static_cast<float>(from->frame);
        end = static_cast<float>(to->frame + (loop ? movement.duration : 0));
    }
    // The two ends coincide when a key is held, and also in a loop with keys on frame 0 and on the
    // last frame once the playhead is at the end. The test avoids dividing by zero there and takes
    // the `from` key as it is.
    float u = end > start ? eased(from->tween, (frame - start) / (end - start)) : 0;

    pose.position.x += mix(from->offset.x, to->offset.x, u);
    pose.position.y += mix(from->offset.y, to->offset.y, u);
    pose.rotation += mix(from->rotation, to->rotation, u);
    pose.scaleX *= mix(from->scaleX, to->scaleX, u);
    pose.scaleY *= mix(from->scaleY, to->scaleY, u);
    // Both opacities run from 0 to 255, so the product is divided by 255 to stay on that scale: a
    // rest value of 128 with a key value of 127.5 gives 64.
    pose.opacity *= mix(from->opacity, to->opacity, u) / 255.0f;
    // Displays cannot be blended, so the picture changes only when the next key is reached. In a
    // loop, the frames before the first key show the last key's display.
    pose.display = from->display;
    return pose;
}

}  // namespace engine
