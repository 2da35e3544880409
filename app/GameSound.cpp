/*
 * Puts the player's sound switch in front of the engine's audio: starting and resuming ask soundOn
 * first, while pausing works regardless.
 */
#include "app/GameSound.h"

#include "engine/Audio.h"
#include "engine/SettingsStore.h"

namespace GameSound {

bool soundOn() {
    return engine::SettingsStore::instance().getBool(kPlaySoundKey, true);
}

void setSoundOn(bool on) {
    // Only stores the choice, which later starts and resumes read; a sound already playing is not
    // stopped here.
    engine::SettingsStore::instance().setBool(kPlaySoundKey, on);
}

int playEffect(const std::string& name, bool loop) {
    if (!soundOn()) return engine::Audio::kNoEffect;
    return engine::Audio::instance().playEffect(name, loop);
}

void playMusic(const std::string& name, bool loop) {
    if (soundOn()) engine::Audio::instance().playMusic(name, loop);
}

void pauseAll() {
    engine::Audio& audio = engine::Audio::instance();
    audio.pauseMusic();
    audio.pauseAllEffects();
}

void resumeAll() {
    if (!soundOn()) return;
    engine::Audio& audio = engine::Audio::instance();
    audio.resumeMusic();
    audio.resumeAllEffects();
}

}  // namespace GameSound
