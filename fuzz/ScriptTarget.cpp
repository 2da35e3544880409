#include <string>
#include <utility>
#include <vector>

#include "engine/Script.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {
namespace {

std::string recordingOf(const engine::Script& script) {
    std::vector<std::pair<uint64_t, engine::InputEvent>> events;
    for (const engine::Script::Step& step : script.steps())
        if (step.kind == engine::Script::Step::Kind::Input)
            events.emplace_back(step.frame, step.input);
    // A headless run of a script lasts one frame past its last step or wait.
    return engine::Script::fromRecording(events, script.seed(), script.startScene(),
                                         script.lastFrame() + 1);
}

}  // namespace

// Numbers may be rounded once when written, so the second recording must equal the first.
bool script(const uint8_t* data, size_t size) {
    engine::Script parsed;
    std::string error;
    if (!parsed.parse(std::string(reinterpret_cast<const char*>(data), size), error))
        return !error.empty();
    std::string recording = recordingOf(parsed);
    engine::Script replayed;
    if (!replayed.parse(recording, error)) return false;
    return recordingOf(replayed) == recording;
}

}  // namespace fuzz
