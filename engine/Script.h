#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Backend.h"

namespace engine {

// A scripted run: timed touches, keys, text and state settings, one command a line.
//
//   # comment
//   scene MainMenu       start in this scene (before the first wait)
//   seed 42              seed of the random source (before the first wait)
//   set livesLeft 0      a state setting (before the first wait: before the first scene)
//   wait 30              let 30 frames pass; wait 2.5s lets 2.5 seconds pass
//   touch 400 240        a touch begins at this design point (origin lower-left)
//   move 420 240         the touch moves; release 420 240 ends it, cancel cancels it
//   tap 400 240          touch, and release a frame later
//   key down left        a key goes down; key up left lets it go
//   press space          down, and up a frame later
//   text "Daduvo"        typed text
//   background           the app leaves (foreground: and returns)
//   screenshot shot.png  writes a picture of the frame
//   checkpoint level-2   names this moment of the run (a long recording reports its stages)
//
// A headless run of a script lasts until one frame after its last step or wait.
// Recordings of real play are written in the same format and replay to the same state.
class Script {
  public:
    struct Step {
        uint64_t frame = 0;  // the frame at whose start the step happens (1 = first frame)
        enum class Kind { Input, Set, Screenshot, Checkpoint } kind = Kind::Input;
        InputEvent input;
        std::string name, value;  // Set: member and value; Screenshot: file; Checkpoint: its name
    };

    // False (and `error` names the line) when the text is not a valid script.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::string& path, std::string& error);

    const std::string& startScene() const { return startScene_; }
    bool hasSeed() const { return hasSeed_; }
    uint32_t seed() const { return seed_; }
    // Settings given before the first wait.
    const std::vector<Step>& initialSettings() const { return initial_; }
    const std::vector<Step>& steps() const { return steps_; }
    uint64_t lastFrame() const { return lastFrame_; }

    // A named moment of a recorded run, written as a comment and a checkpoint at its frame.
    struct Mark {
        uint64_t frame = 0;
        std::string name, note;
    };
    using Settings = std::vector<std::pair<std::string, std::string>>;
    // Writes recorded input as a script that, played headless, runs the same `framesRun` frames
    // from the same settings.
    static std::string fromRecording(const std::vector<std::pair<uint64_t, InputEvent>>& events,
                                     uint32_t seed, const std::string& startScene,
                                     uint64_t framesRun = 0, const Settings& settings = {},
                                     const std::vector<Mark>& marks = {});

  private:
    std::string startScene_;
    bool hasSeed_ = false;
    uint32_t seed_ = 0;
    std::vector<Step> initial_;
    std::vector<Step> steps_;
    uint64_t lastFrame_ = 0;
};

// Feeds a script's steps into the engine frame by frame.
class ScriptPlayer {
  public:
    using Setter = std::function<bool(const std::string& name, const std::string& value)>;
    using Reporter = std::function<void(const std::string& checkpoint)>;
    ScriptPlayer(Script script, Setter setter, Reporter reporter = nullptr);
    // Call at the start of every frame with its number.
    void atFrameStart(uint64_t frame);
    bool finished() const { return next_ >= script_.steps().size(); }

  private:
    Script script_;
    Setter setter_;
    Reporter reporter_;
    size_t next_ = 0;
};

}  // namespace engine
