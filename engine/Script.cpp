/*
 * Turns script text into frame-stamped steps, turns recorded input back into such text, and plays
 * the steps into the engine. Script::parse goes through the text line by line with a running frame
 * counter that starts at 1 and moves only on wait, and leaves steps_ sorted by frame. ScriptPlayer
 * relies on that order: it keeps one index into the steps and moves it forward as frames start.
 * The scene, the seed and the settings given before the first wait are not steps, so whoever
 * starts the run has to fetch them from the Script. fromRecording must write only what parse
 * accepts, so a change to a command belongs in both.
 */
#include "engine/Script.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace engine {

namespace {

using Kind = InputEvent::Kind;

// The longest single wait, in frames (about three years): a recording splits longer idling.
constexpr uint64_t kMaxWaitFrames = 6'000'000'000;

// The whole word must be a number: "12x" stops at the x and fails, and "inf" or "nan" fail the
// finite check. `out` is written even when the result is false.
bool toFloat(const std::string& word, float& out) {
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return !word.empty() && end && *end == '\0' && std::isfinite(out);
}

// "30" is 30 frames, "2.5s" 2.5 seconds at 60 frames a second, rounded to the nearest frame.
bool toFrames(const std::string& word, uint64_t& frames) {
    if (word.empty()) return false;
    char* end = nullptr;
    // "2.5s" becomes 2.5 * 60 = 150 frames, and "0.01s" is 0.6 frames, which rounds up to 1.
    if (word.back() == 's') {
        std::string number = word.substr(0, word.size() - 1);
        double seconds = std::strtod(number.c_str(), &end);
        // A lone "s" leaves an empty number, which strtod alone would not report. Writing the test
        // as !(seconds >= 0) turns away NaN as well as negative values, and the upper limit is
        // checked before llround so that the conversion stays in range.
        if (number.empty() || *end != '\0' || !(seconds >= 0) ||
            seconds * 60 > static_cast<double>(kMaxWaitFrames))
            return false;
        frames = static_cast<uint64_t>(std::llround(seconds * 60));
        return true;
    }
    // strtoull would also take a sign, and "-1" would wrap round to a huge count, so only digits
    // get through.
    if (word.find_first_not_of("0123456789") != std::string::npos) return false;
    // strtoull reports overflow only through errno and never clears it, so an old error has to be
    // wiped first.
    errno = 0;
    frames = std::strtoull(word.c_str(), &end, 10);
    return errno == 0 && frames <= kMaxWaitFrames;
}

// The shortest text that reads back as the same float.
std::string exact(float value) {
    // to_chars writes no terminating zero, so the length comes from the end pointer it returns.
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// The rest of the line after the command, with surrounding quotes removed.
std::string restOf(const std::string& line, const std::string& command) {
    // The command is the first word of the line, so its first occurrence is the command itself,
    // even if the typed text repeats it.
    std::string rest = line.substr(line.find(command) + command.size());
    size_t first = rest.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    rest = rest.substr(first);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
        rest.pop_back();
    // Only one outer pair of quotes goes, after the trailing blanks: `text " hi "` gives " hi "
    // with both spaces kept. The size check leaves a single quote mark as it is.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
        rest = rest.substr(1, rest.size() - 2);
    return rest;
}

// Nothing inside is escaped, and restOf expects nothing to be: it strips the outer pair and keeps
// inner quotes as they are.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

// Starts from an empty Script, so nothing of an earlier parse is left. The first bad line ends the
// parse, and the Script is then empty again rather than half filled.
bool Script::parse(const std::string& text, std::string& error) {
    *this = Script();
    std::istringstream lines(text);
    std::string line;
    uint64_t frame = 1;
    bool waited = false;
    int number = 0;
    // Captures `line` and `number` by reference, so the message shows the current line as it
    // stands by then, without its comment. It returns false so that callers can write `return
    // fail(...)`.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why + " (\"" + printable(line) + "\")";
        *this = Script();
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A '#' starts a comment, except inside typed text.
        size_t hash = line.find('#');
        // The '#' stays only when "text" is the first thing on the line after any blanks. In "tap
        // 5 5 # text" the word comes later, so the comment is cut.
        if (hash != std::string::npos && line.find("text") != line.find_first_not_of(" \t"))
            line.erase(hash);
        std::istringstream words(line);
        std::string command;
        if (!(words >> command) || command[0] == '#') continue;
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        Step step;
        step.frame = frame;
        // Adds a copy of `step` as an input of this kind, or returns false and adds nothing when
        // the arguments do not fit. Since it copies, a caller can change step.frame and call again
        // to get a second event with the same key or point. Key arguments are left to the caller
        // to check; other kinds without a point must have none.
        auto inputAt = [&](Kind kind) {
            step.input.kind = kind;
            if (kind == Kind::TouchBegan || kind == Kind::TouchMoved || kind == Kind::TouchEnded) {
                if (args.size() != 2 || !toFloat(args[0], step.input.point.x) ||
                    !toFloat(args[1], step.input.point.y))
                    return false;
            } else if (!args.empty() && kind != Kind::KeyPressed && kind != Kind::KeyReleased) {
                return false;
            }
            steps_.push_back(step);
            return true;
        };
        if (command == "wait") {
            uint64_t frames = 0;
            if (args.size() != 1 || !toFrames(args[0], frames))
                return fail("wait needs frames or seconds");
            frame += frames;
            // Set by the command itself, not by the frames passed: even "wait 0" ends the part
            // where scene and seed are allowed.
            waited = true;
        } else if (command == "scene" || command == "seed") {
            if (waited) return fail(command + " must come before the first wait");
            if (args.size() != 1) return fail(command + " needs one value");
            if (command == "scene") {
                startScene_ = args[0];
            } else {
                char* end = nullptr;
                unsigned long value = std::strtoul(args[0].c_str(), &end, 10);
                // strtoul stops at the first character that is not part of a number, so "42x" is
                // refused here.
                if (!end || *end != '\0') return fail("seed needs a number");
                hasSeed_ = true;
                seed_ = static_cast<uint32_t>(value);
            }
        } else if (command == "set") {
            // Until the first wait a setting goes to initial_, to be applied before the run; after
            // it, the setting is a step with its own frame. Both name and value are single words.
            if (args.size() != 2) return fail("set needs a name and a value");
            step.kind = Step::Kind::Set;
            step.name = args[0];
            step.value = args[1];
            (waited ? steps_ : initial_).push_back(step);
        } else if (command == "touch") {
            if (!inputAt(Kind::TouchBegan)) return fail("touch needs x and y");
        } else if (command == "move") {
            if (!inputAt(Kind::TouchMoved)) return fail("move needs x and y");
        } else if (command == "release") {
            if (!inputAt(Kind::TouchEnded)) return fail("release needs x and y");
        } else if (command == "cancel") {
            if (!inputAt(Kind::TouchCancelled)) return fail("cancel takes nothing");
        } else if (command == "tap") {
            if (!inputAt(Kind::TouchBegan)) return fail("tap needs x and y");
            // The release gets the next frame, but the running `frame` stays. Commands after a tap
            // without a wait still happen on the frame of its touch.
            step.frame = frame + 1;
            if (!inputAt(Kind::TouchEnded)) return fail("tap needs x and y");
        } else if (command == "key" || command == "press") {
            bool press = command == "press";
            if (args.size() != (press ? 1u : 2u)) return fail(command + " needs its words");
            // The key name is the last word in both forms: "press space" and "key down left".
            int code = keys::fromName(args.back());
            if (code < 0) return fail("unknown key");
            step.input.key = code;
            if (press) {
                // The result can be ignored, because inputAt has no way to fail for the two key
                // kinds.
                inputAt(Kind::KeyPressed);
                step.frame = frame + 1;
                inputAt(Kind::KeyReleased);
            } else if (args[0] == "down") {
                inputAt(Kind::KeyPressed);
            } else if (args[0] == "up") {
                inputAt(Kind::KeyReleased);
            } else {
                return fail("key needs down or up");
            }
        } else if (command == "text") {
            // Taken from the raw line rather than from `args`, which would lose the spacing
            // between words. It is pushed directly because inputAt refuses arguments for this
            // kind.
            step.input.kind = Kind::Text;
            step.input.text = restOf(line, "text");
            steps_.push_back(step);
        } else if (command == "background" || command == "foreground") {
            if (!inputAt(command == "background" ? Kind::Background : Kind::Foreground))
                return fail(command + " takes nothing");
        } else if (command == "screenshot") {
            if (args.size() != 1) return fail("screenshot needs a file");
            step.kind = Step::Kind::Screenshot;
            step.value = args[0];
            steps_.push_back(step);
        } else if (command == "checkpoint") {
            if (args.size() != 1) return fail("checkpoint needs one name");
            step.kind = Step::Kind::Checkpoint;
            step.value = args[0];
            steps_.push_back(step);
        } else {
            return fail("unknown command");
        }
    }
    // Tap and press put their second half one frame ahead, so steps can be out of order: "tap 1 1"
    // followed by "move 2 2" gives frames 1, 2, 1. The stable sort makes that 1, 1, 2 and keeps
    // the written order within a frame.
    std::stable_sort(steps_.begin(), steps_.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    // A wait at the end counts, and so does a release that lies past the counter: "wait 30" alone
    // ends on frame 31, a lone tap on frame 2.
    lastFrame_ = frame;
    for (const Step& s : steps_) lastFrame_ = std::max(lastFrame_, s.frame);
    return true;
}

// A file that cannot be read leaves the current script as it was, unlike one that fails to parse,
// which empties it.
bool Script::load(const std::string& path, std::string& error) {
    std::string text;
    if (!Files::readWholeFile(path, text)) {
        error = "cannot read \"" + printable(path, 160) + "\"";
        return false;
    }
    return parse(text, error);
}

// Events and marks must each come in rising frame order, since the written waits can only move
// forward; an entry from an earlier frame would land on the current one. Scene, seed and settings
// come first because parse accepts scene and seed only before a wait and treats settings there as
// initial.
std::string Script::fromRecording(const std::vector<std::pair<uint64_t, InputEvent>>& events,
                                  uint32_t seed, const std::string& startScene, uint64_t framesRun,
                                  const Settings& settings, const std::vector<Mark>& marks) {
    std::ostringstream out;
    out << "# recorded play\n";
    if (!startScene.empty()) out << "scene " << startScene << "\n";
    out << "seed " << seed << "\n";
    for (const auto& [name, value] : settings) out << "set " << name << " " << value << "\n";
    uint64_t frame = 1;
    auto waitUntil = [&](uint64_t at) {
        // `frame` mirrors the counter in parse: from 1, an event on frame 10 needs "wait 9". A gap
        // above kMaxWaitFrames is written as several waits, as parse refuses a longer one.
        while (at > frame) {
            uint64_t frames = std::min(at - frame, kMaxWaitFrames);
            out << "wait " << frames << "\n";
            frame += frames;
        }
    };
    auto nextMark = marks.begin();
    auto markUntil = [&](uint64_t at) {
        // A mark on the same frame as an event is written before that event.
        for (; nextMark != marks.end() && nextMark->frame <= at; ++nextMark) {
            waitUntil(nextMark->frame);
            out << "\n# " << nextMark->note << "\ncheckpoint " << nextMark->name << "\n";
        }
    };
    for (const auto& [at, event] : events) {
        markUntil(at);
        waitUntil(at);
        const std::string p = exact(event.point.x) + " " + exact(event.point.y);
        switch (event.kind) {
            case Kind::TouchBegan:
                out << "touch " << p << "\n";
                break;
            case Kind::TouchMoved:
                out << "move " << p << "\n";
                break;
            case Kind::TouchEnded:
                out << "release " << p << "\n";
                break;
            case Kind::TouchCancelled:
                out << "cancel\n";
                break;
            case Kind::KeyPressed:
                out << "key down " << keys::nameOf(event.key) << "\n";
                break;
            case Kind::KeyReleased:
                out << "key up " << keys::nameOf(event.key) << "\n";
                break;
            case Kind::Text:
                // The quotes keep blanks at either end of the text, which restOf would otherwise
                // trim.
                out << "text " << quoted(event.text) << "\n";
                break;
            case Kind::Background:
                out << "background\n";
                break;
            case Kind::Foreground:
                out << "foreground\n";
                break;
            // The script format has no command for quitting; the length of the run is carried by
            // framesRun instead.
            case Kind::Quit:
                break;
        }
    }
    // Writes the marks after the last event. Each one waits only for its own frame, so the huge
    // limit adds no waiting. Below, a framesRun of 100 waits until frame 99, and 0 is skipped
    // because subtracting 1 would wrap round.
    markUntil(UINT64_MAX);
    // The idle frames after the last input: a headless replay runs one frame past its last
    // step, so it ends on the same frame as the run it recorded.
    if (framesRun > 0) waitUntil(framesRun - 1);
    return out.str();
}

ScriptPlayer::ScriptPlayer(Script script, Setter setter, Reporter reporter)
    : script_(std::move(script)), setter_(std::move(setter)), reporter_(std::move(reporter)) {}

// Carries out each step that is due and not yet done. If frame numbers skip ahead, the steps in
// between are caught up here in order.
void ScriptPlayer::atFrameStart(uint64_t frame) {
    const auto& steps = script_.steps();
    while (next_ < steps.size() && steps[next_].frame <= frame) {
        // The index moves on before the step is carried out, so a step is never repeated, even if
        // its setting is refused.
        const Script::Step& step = steps[next_++];
        switch (step.kind) {
            case Script::Step::Kind::Input:
                Engine::instance().queueInput(step.input);
                break;
            case Script::Step::Kind::Set:
                // A missing setter or a refused setting only logs a warning; the run goes on.
                if (!setter_ || !setter_(step.name, step.value))
                    LOG_WARN("script", "cannot set %s to %s", printable(step.name).c_str(),
                             printable(step.value).c_str());
                break;
            case Script::Step::Kind::Screenshot:
                Engine::instance().saveScreenshot(step.value);
                break;
            case Script::Step::Kind::Checkpoint:
                if (reporter_) reporter_(step.value);
                break;
        }
    }
}

}  // namespace engine
