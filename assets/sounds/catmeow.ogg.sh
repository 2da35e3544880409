#!/bin/bash
# "Mi-aow": a voice that rises, then falls away, shaped by a vowel-like band.
source "$(dirname "$0")/sound_lib.sh"

render "$WORK/meow.wav" synth 0.22 sawtooth 430-760 : synth 0.55 sawtooth 760-380
sox -q "$WORK/meow.wav" "$WORK/shaped.wav" bandpass 1100 1.2q lowpass 3200 tremolo 9 12 \
    fade q 0.04 0.77 0.3 reverb 20 50 40
finish "$WORK/shaped.wav" "$1" -17
