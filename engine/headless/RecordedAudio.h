#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace engine {

// One call that reached the audio device.
struct AudioCall {
    enum class Kind {
        PlayMusic,
        PauseMusic,
        ResumeMusic,
        StopMusic,
        PlayEffect,
        StopEffect,
        PauseAllEffects,
        ResumeAllEffects,
        StopAllEffects,
        MusicVolume,
        EffectsVolume
    };
    Kind kind;
    std::string name;  // the sound file, for plays
    int id = Audio::kNoEffect;
    bool loop = false;
    float volume = 0;

    // Readable form, e.g. "play effect 3 jump.ogg once" or "stop effect 3".
    std::string text() const;
};

// A silent device that remembers the calls, for headless runs and tests: the latest ones, far more
// than any test looks at, so a long headless run does not grow without end. There is no clock, so
// music and effects count as playing until they are stopped.
class RecordedAudio : public AudioDevice {
  public:
    static constexpr size_t kKeptCalls = 1 << 16;

    const std::vector<AudioCall>& calls() const { return calls_; }
    // The calls in readable form, in order.
    std::vector<std::string> lines() const;
    void clear() { calls_.clear(); }

    // The music being played (paused or not), or empty.
    const std::string& music() const { return music_; }
    // Effects started and not stopped since.
    const std::set<int>& activeEffects() const { return activeEffects_; }

    bool playMusic(const SoundFile& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return !music_.empty() && !musicPaused_; }
    bool playEffect(int id, const SoundFile& file, bool loop) override;
    void stopEffect(int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

  private:
    void record(AudioCall call);

    std::vector<AudioCall> calls_;
    std::string music_;
    bool musicPaused_ = false;
    std::set<int> activeEffects_;
};

}  // namespace engine
