#pragma once

#include <string>

// The one way the game starts sound: every start first reads the settings key "PlaySound"
// (default true) and stays silent when it is false.
namespace GameSound {

constexpr const char* kPlaySoundKey = "PlaySound";

// The player's sound switch.
bool soundOn();
void setSoundOn(bool on);

// Returns the effect's id, or engine::Audio::kNoEffect when nothing was started.
int playEffect(const std::string& name, bool loop = false);
void playMusic(const std::string& name, bool loop);

// Pauses the music and all effects (the game's pause); resuming happens only with sound on.
void pauseAll();
void resumeAll();

}  // namespace GameSound
