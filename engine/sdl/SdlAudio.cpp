/*
 * Plays sound through SDL_mixer. open() brings up the audio subsystem, the decoders and the device
 * in that order, and gives out an object only once the device is open. One piece of music is
 * loaded at a time, while effects go to free channels, with channelOwners_ linking a channel to
 * the caller's id so that stopEffect() can find it.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "audio";
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kMixingChannels = 32;

// Maps 0 to 1 onto the mixer's 0 to 128, rounding to the nearest step: 0.7 gives 89.6, so 90.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LOG_WARN(kTag, "no audio output (%s); the game stays silent", SDL_GetError());
        return nullptr;
    }
    int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    // Mix_Init returns the formats it could load. A missing one is not fatal; only files that need
    // it fail later.
    if ((Mix_Init(wanted) & wanted) != wanted)
        LOG_WARN(kTag, "some sound formats are unavailable: %s", Mix_GetError());
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
        LOG_WARN(kTag, "the audio device cannot be opened (%s); the game stays silent",
                 Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::SdlAudio() {
    int channels = Mix_AllocateChannels(kMixingChannels);
    // Sized by what the mixer really allocated, so that a channel number can serve as the index.
    channelOwners_.assign(static_cast<size_t>(channels), Audio::kNoEffect);
}

SdlAudio::~SdlAudio() {
    // Playback stops before the sounds are freed, as the mixer reads from them while they play.
    // The libraries close last, in the reverse order of open().
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::playMusic(const SoundFile& file, bool loop) {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    // A failed load leaves music_ null, so the music freed above is not freed again by the next
    // call or the destructor.
    music_ = Mix_LoadMUS(file.path.c_str());
    if (!music_) {
        auto& bad = undecodableMusic_;
        // Loading is tried again on each call, but a path is warned about only once.
        if (std::find(bad.begin(), bad.end(), file.path) == bad.end()) {
            bad.push_back(file.path);
            LOG_WARN(kTag, "music \"%s\" cannot be played: %s", file.name.c_str(), Mix_GetError());
        }
        return false;
    }
    return Mix_PlayMusic(music_, loop ? -1 : 0) == 0;
}

Mix_Chunk* SdlAudio::chunkFor(const SoundFile& file) {
    auto found = chunks_.find(file.path);
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.path.c_str());
    if (!chunk)
        LOG_WARN(kTag, "effect \"%s\" cannot be played: %s", file.name.c_str(), Mix_GetError());
    // A failure is stored as null too, so later plays neither read the file nor log again.
    return chunks_[file.path] = chunk;
}

bool SdlAudio::playEffect(int id, const SoundFile& file, bool loop) {
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return false;
    // The first -1 asks for any free channel; as a loop count, -1 repeats without end and 0 plays
    // once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // When all channels are busy the mixer returns -1, and the new effect is dropped rather than
    // cutting off another.
    if (channel < 0 || static_cast<size_t>(channel) >= channelOwners_.size()) {
        LOG_DEBUG(kTag, "effect \"%s\" dropped: %s", file.name.c_str(), Mix_GetError());
        return false;
    }
    Mix_Volume(channel, effectsVolume_);
    channelOwners_[static_cast<size_t>(channel)] = id;
    return true;
}

void SdlAudio::stopEffect(int id) {
    auto owner = std::find(channelOwners_.begin(), channelOwners_.end(), id);
    if (owner == channelOwners_.end()) return;
    Mix_HaltChannel(static_cast<int>(owner - channelOwners_.begin()));
    *owner = Audio::kNoEffect;
}

void SdlAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(channelOwners_.begin(), channelOwners_.end(), Audio::kNoEffect);
}

void SdlAudio::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

void SdlAudio::setEffectsVolume(float volume) {
    // Kept for effects started later, and applied below to those already playing.
    effectsVolume_ = mixerVolume(volume);
    Mix_Volume(-1, effectsVolume_);
}

}  // namespace engine
