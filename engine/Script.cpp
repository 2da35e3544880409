#include "engine/Script.h"

#include <algorithm>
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

bool toFloat(const std::string& word, float& out) {
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return !word.empty() && end && *end == '\0' && std::isfinite(out);
}

bool toFrames(const std::string& word, uint64_t& frames) {
    bool seconds = !word.empty() && word.back() == 's';
    float value = 0;
    if (!toFloat(seconds ? word.substr(0, word.size() - 1) : word, value) || value < 0 ||
        value > 1e8f)
        return false;
    if (!seconds && value != std::floor(value)) return false;
    frames =
        seconds ? static_cast<uint64_t>(std::llround(value * 60.0)) : static_cast<uint64_t>(value);
    return true;
}

// The rest of the line after the command, with surrounding quotes removed.
std::string restOf(const std::string& line, const std::string& command) {
    std::string rest = line.substr(line.find(command) + command.size());
    size_t first = rest.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    rest = rest.substr(first);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
        rest.pop_back();
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
        rest = rest.substr(1, rest.size() - 2);
    return rest;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

bool Script::parse(const std::string& text, std::string& error) {
    *this = Script();
    std::istringstream lines(text);
    std::string line;
    uint64_t frame = 1;
    bool waited = false;
    int number = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why + " (\"" + line + "\")";
        *this = Script();
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A '#' starts a comment, except inside typed text.
        size_t hash = line.find('#');
        if (hash != std::string::npos && line.find("text") != line.find_first_not_of(" \t"))
            line.erase(hash);
        std::istringstream words(line);
        std::string command;
        if (!(words >> command) || command[0] == '#') continue;
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        Step step;
        step.frame = frame;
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
            waited = true;
        } else if (command == "scene" || command == "seed") {
            if (waited) return fail(command + " must come before the first wait");
            if (args.size() != 1) return fail(command + " needs one value");
            if (command == "scene") {
                startScene_ = args[0];
            } else {
                char* end = nullptr;
                unsigned long value = std::strtoul(args[0].c_str(), &end, 10);
                if (!end || *end != '\0') return fail("seed needs a number");
                hasSeed_ = true;
                seed_ = static_cast<uint32_t>(value);
            }
        } else if (command == "set") {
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
            step.frame = frame + 1;
            if (!inputAt(Kind::TouchEnded)) return fail("tap needs x and y");
        } else if (command == "key" || command == "press") {
            bool press = command == "press";
            if (args.size() != (press ? 1u : 2u)) return fail(command + " needs its words");
            const std::string& name = args.back();
            int code = keys::fromName(name);
            if (code < 0) return fail("unknown key");
            step.input.key = code;
            args.clear();
            if (press) {
                inputAt(Kind::KeyPressed);
                step.frame = frame + 1;
                inputAt(Kind::KeyReleased);
            } else if (line.find(" down") != std::string::npos) {
                inputAt(Kind::KeyPressed);
            } else if (line.find(" up") != std::string::npos) {
                inputAt(Kind::KeyReleased);
            } else {
                return fail("key needs down or up");
            }
        } else if (command == "text") {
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
        } else {
            return fail("unknown command");
        }
    }
    std::stable_sort(steps_.begin(), steps_.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    lastFrame_ = frame;
    for (const Step& s : steps_) lastFrame_ = std::max(lastFrame_, s.frame);
    return true;
}

bool Script::load(const std::string& path, std::string& error) {
    std::string text;
    if (!Files::readWholeFile(path, text)) {
        error = "cannot read \"" + path + "\"";
        return false;
    }
    return parse(text, error);
}

std::string Script::fromRecording(const std::vector<std::pair<uint64_t, InputEvent>>& events,
                                  uint32_t seed, const std::string& startScene,
                                  uint64_t framesRun) {
    std::ostringstream out;
    out << "# recorded play\n";
    if (!startScene.empty()) out << "scene " << startScene << "\n";
    out << "seed " << seed << "\n";
    uint64_t frame = 1;
    for (const auto& [at, event] : events) {
        if (at > frame) out << "wait " << (at - frame) << "\n";
        frame = std::max(frame, at);
        const Vec2& p = event.point;
        switch (event.kind) {
            case Kind::TouchBegan:
                out << "touch " << p.x << " " << p.y << "\n";
                break;
            case Kind::TouchMoved:
                out << "move " << p.x << " " << p.y << "\n";
                break;
            case Kind::TouchEnded:
                out << "release " << p.x << " " << p.y << "\n";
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
                out << "text " << quoted(event.text) << "\n";
                break;
            case Kind::Background:
                out << "background\n";
                break;
            case Kind::Foreground:
                out << "foreground\n";
                break;
            case Kind::Quit:
                break;
        }
    }
    return out.str();
}

ScriptPlayer::ScriptPlayer(Script script, Setter setter)
    : script_(std::move(script)), setter_(std::move(setter)) {}

void ScriptPlayer::atFrameStart(uint64_t frame) {
    const auto& steps = script_.steps();
    while (next_ < steps.size() && steps[next_].frame <= frame) {
        const Script::Step& step = steps[next_++];
        switch (step.kind) {
            case Script::Step::Kind::Input:
                Engine::instance().queueInput(step.input);
                break;
            case Script::Step::Kind::Set:
                if (!setter_ || !setter_(step.name, step.value))
                    LOG_WARN("script", "cannot set %s to %s", step.name.c_str(),
                             step.value.c_str());
                break;
            case Script::Step::Kind::Screenshot:
                Engine::instance().saveScreenshot(step.value);
                break;
        }
    }
}

}  // namespace engine
