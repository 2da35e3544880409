/*
 * Turns sound requests by file name into calls on the installed device. A name is first looked up
 * through the search paths; a missing one ends there, a found one goes on with its path. Volumes,
 * pause flags and the effect counter live here rather than in the device, so volumes and ids carry
 * over when install() swaps it.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/headless/RecordedAudio.h"

namespace engine {
namespace {

// 1.5 becomes 1 and -0.2 becomes 0; NaN fails the comparison, so it becomes 0 too.
float clampVolume(float volume) {
    return volume > 0 ? std::min(volume, 1.0f) : 0.0f;
}

}  // namespace

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

Audio::Audio() : device_(std::make_unique<RecordedAudio>()) {}

void Audio::install(std::unique_ptr<AudioDevice> device) {
    device_.reset();  // the old device lets go of SDL audio before the new one opens it
    // Null is replaced by a recorder, so the other methods can use device_ unchecked.
    device_ = device ? std::move(device) : std::make_unique<RecordedAudio>();
    musicPaused_ = false;
    effectsPaused_ = false;
    // The new device starts at full volume, so only a changed setting is handed over.
    if (musicVolume_ != 1) device_->setMusicVolume(musicVolume_);
    if (effectsVolume_ != 1) device_->setEffectsVolume(effectsVolume_);
}

void Audio::shutdown() {
    install(nullptr);
}

bool Audio::find(const std::string& name, SoundFile& file) {
    file.name = name;
    file.path = Files::instance().fullPathFor(name);
    if (!file.path.empty()) return true;
    if (reportedMissing_.insert(name).second)
        LOG_WARN("audio", "sound \"%s\" not found; it stays silent", name.c_str());
    return false;
}

void Audio::playMusic(const std::string& name, bool loop) {
    SoundFile file;
    if (!find(name, file)) return;
    musicPaused_ = false;
    device_->playMusic(file, loop);
}

void Audio::pauseMusic() {
    // With nothing playing the flag is left alone: silence is not marked as paused, and a second
    // pause keeps the first one's mark.
    if (!device_->isMusicPlaying()) return;
    device_->pauseMusic();
    musicPaused_ = true;
}

// Scene hosts resume every frame; only a real pause is passed on.
void Audio::resumeMusic() {
    if (!musicPaused_) return;
    musicPaused_ = false;
    device_->resumeMusic();
}

void Audio::stopMusic() {
    musicPaused_ = false;
    device_->stopMusic();
}

int Audio::playEffect(const std::string& name, bool loop) {
    SoundFile file;
    if (!find(name, file)) return kNoEffect;
    // The id is used up even if the device refuses the file, so no later effect gets it.
    int id = nextEffectId_++;
    return device_->playEffect(id, file, loop) ? id : kNoEffect;
}

void Audio::stopEffect(int id) {
    if (id != kNoEffect) device_->stopEffect(id);
}

// Effects started after a pause play on; pausing again catches them too.
void Audio::pauseAllEffects() {
    device_->pauseAllEffects();
    effectsPaused_ = true;
}

void Audio::resumeAllEffects() {
    if (!effectsPaused_) return;
    effectsPaused_ = false;
    device_->resumeAllEffects();
}

void Audio::stopAllEffects() {
    effectsPaused_ = false;
    device_->stopAllEffects();
}

void Audio::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    device_->setMusicVolume(musicVolume_);
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    device_->setEffectsVolume(effectsVolume_);
}

}  // namespace engine
