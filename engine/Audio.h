#pragma once

#include <memory>
#include <set>
#include <string>

namespace engine {

// A sound file the game asked for by name, and where it was found.
struct SoundFile {
    std::string name;
    std::string path;
};

// What actually makes the sound: SDL_mixer on a real device, or a recorder in headless runs.
// Effects are known by the ids the front end hands out. Volumes are 0..1; a new device starts at
// full volume.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // False when the file cannot be played (the device has logged why).
    virtual bool playMusic(const SoundFile& file, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    // Playing and not paused; a piece that has ended by itself no longer plays.
    virtual bool isMusicPlaying() const = 0;
    virtual bool playEffect(int id, const SoundFile& file, bool loop) = 0;
    // Stopping an effect that has already ended is harmless.
    virtual void stopEffect(int id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

// Background music and sound effects, by file name through the search paths. Effects play at
// their natural pitch, centred, at full gain (times the effects volume). Without a device set,
// calls are recorded but nothing is heard (see RecordedAudio).
class Audio {
  public:
    static constexpr int kNoEffect = -1;

    static Audio& instance();

    // Installs the device and returns it; the previous one is closed.
    template <class T>
    T* setDevice(std::unique_ptr<T> device) {
        T* raw = device.get();
        install(std::move(device));
        return raw;
    }
    // Releases the device (closes SDL audio); call before SDL_Quit. A recorder takes its place.
    void shutdown();

    void playMusic(const std::string& name, bool loop);
    void pauseMusic();
    void resumeMusic();
    void stopMusic();
    bool isMusicPlaying() const { return device_->isMusicPlaying(); }

    // Returns the effect's id, or kNoEffect when the file is missing or cannot be played.
    int playEffect(const std::string& name, bool loop = false);
    void stopEffect(int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }

  private:
    Audio();
    void install(std::unique_ptr<AudioDevice> device);
    // False, with one log line per missing name, when `name` is not found.
    bool find(const std::string& name, SoundFile& file);

    std::unique_ptr<AudioDevice> device_;
    int nextEffectId_ = 1;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    std::set<std::string> reportedMissing_;
};

}  // namespace engine
