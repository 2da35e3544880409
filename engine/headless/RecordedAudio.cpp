/*
 * Stands in for a sound device by keeping a list of calls and just enough state to tell what is
 * playing. A device call first updates the state it affects, then hands an AudioCall to record(),
 * which logs it, trims the list if it is full and appends it. Playing succeeds whatever the file,
 * since none is opened.
 */
#include "engine/headless/RecordedAudio.h"

#include <cstdio>

#include "engine/Log.h"

namespace engine {

std::string AudioCall::text() const {
    // Two fixed decimals give lines that compare easily: 0.5 becomes "music volume 0.50".
    auto withVolume = [this](const char* what) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%s %.2f", what, volume);
        return std::string(buffer);
    };
    const char* repeat = loop ? " loop" : " once";
    switch (kind) {
        case Kind::PlayMusic:
            return "play music " + name + repeat;
        case Kind::PauseMusic:
            return "pause music";
        case Kind::ResumeMusic:
            return "resume music";
        case Kind::StopMusic:
            return "stop music";
        case Kind::PlayEffect:
            return "play effect " + std::to_string(id) + " " + name + repeat;
        case Kind::StopEffect:
            return "stop effect " + std::to_string(id);
        case Kind::PauseAllEffects:
            return "pause all effects";
        case Kind::ResumeAllEffects:
            return "resume all effects";
        case Kind::StopAllEffects:
            return "stop all effects";
        case Kind::MusicVolume:
            return withVolume("music volume");
        case Kind::EffectsVolume:
            return withVolume("effects volume");
    }
    // Reached only by a value outside the enum. Having no default case lets a compiler warn about
    // a new kind that is not handled.
    return "?";
}

std::vector<std::string> RecordedAudio::lines() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const AudioCall& call : calls_) out.push_back(call.text());
    return out;
}

void RecordedAudio::record(AudioCall call) {
    LOG_DEBUG("audio", "%s", call.text().c_str());
    // Half the list goes at once, since dropping one entry per call would shift all the others
    // each time. At 65536 calls the oldest 32768 go, and the new one makes 32769.
    if (calls_.size() >= kKeptCalls) calls_.erase(calls_.begin(), calls_.begin() + kKeptCalls / 2);
    calls_.push_back(std::move(call));
}

bool RecordedAudio::playMusic(const SoundFile& file, bool loop) {
    music_ = file.name;
    musicPaused_ = false;
    // The values follow the field order of AudioCall, so the effect id has to be filled in to
    // reach loop.
    record({AudioCall::Kind::PlayMusic, file.name, Audio::kNoEffect, loop});
    return true;
}

void RecordedAudio::pauseMusic() {
    // With no music there is nothing to pause and the flag stays off, but the call is recorded all
    // the same.
    musicPaused_ = !music_.empty();
    record({AudioCall::Kind::PauseMusic});
}

void RecordedAudio::resumeMusic() {
    musicPaused_ = false;
    record({AudioCall::Kind::ResumeMusic});
}

void RecordedAudio::stopMusic() {
    music_.clear();
    musicPaused_ = false;
    record({AudioCall::Kind::StopMusic});
}

bool RecordedAudio::playEffect(int id, const SoundFile& file, bool loop) {
    // Ids form a set: one started twice is listed once, and a single stop removes it.
    activeEffects_.insert(id);
    record({AudioCall::Kind::PlayEffect, file.name, id, loop});
    return true;
}

void RecordedAudio::stopEffect(int id) {
    activeEffects_.erase(id);
    record({AudioCall::Kind::StopEffect, {}, id});
}

void RecordedAudio::pauseAllEffects() {
    // The active effects stay listed, as a paused effect has not been stopped.
    record({AudioCall::Kind::PauseAllEffects});
}

void RecordedAudio::resumeAllEffects() {
    record({AudioCall::Kind::ResumeAllEffects});
}

void RecordedAudio::stopAllEffects() {
    activeEffects_.clear();
    record({AudioCall::Kind::StopAllEffects});
}

void RecordedAudio::setMusicVolume(float volume) {
    record({AudioCall::Kind::MusicVolume, {}, Audio::kNoEffect, false, volume});
}

void RecordedAudio::setEffectsVolume(float volume) {
    record({AudioCall::Kind::EffectsVolume, {}, Audio::kNoEffect, false, volume});
}

}  // namespace engine
