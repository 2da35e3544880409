#!/bin/bash
# A sleeping cat's purr: a low rumble fluttering 25 times a second, swelling with each breath.
# Four seconds, one breath, quietest at both ends so that it loops gently.
source "$(dirname "$0")/sound_lib.sh"

render "$WORK/rumble.wav" synth 4 brownnoise synth 4 sawtooth mix 48 lowpass 420 tremolo 25 85
# A slow sine, starting at its lowest, carries the rumble's loudness through the breath.
sox -q "$WORK/rumble.wav" "$WORK/purr.wav" synth sine amod 0.25 0 75
finish "$WORK/purr.wav" "$1" -22
