#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace engine {

// Music and effects through SDL_mixer. Effects are decoded once per file and kept; music is
// streamed from its file.
class SdlAudio : public AudioDevice {
  public:
    // Opens the platform's audio output; null (with a log line) when there is none.
    static std::unique_ptr<SdlAudio> open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool playMusic(const SoundFile& file, bool loop) override;
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    void stopMusic() override { Mix_HaltMusic(); }
    bool isMusicPlaying() const override { return Mix_PlayingMusic() && !Mix_PausedMusic(); }
    bool playEffect(int id, const SoundFile& file, bool loop) override;
    void stopEffect(int id) override;
    void pauseAllEffects() override { Mix_Pause(-1); }
    void resumeAllEffects() override { Mix_Resume(-1); }
    void stopAllEffects() override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

  private:
    SdlAudio();
    // The decoded effect, or null (logged once) when the file cannot be decoded.
    Mix_Chunk* chunkFor(const SoundFile& file);

    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<std::string> undecodableMusic_;
    // The effect id each mixing channel is playing (or last played); a finished channel is
    // reused, so an old id never stops a newer effect.
    std::vector<int> channelOwners_;
    int effectsVolume_ = MIX_MAX_VOLUME;
};

}  // namespace engine
