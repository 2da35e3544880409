#!/bin/bash
# A cartoon "Eeeek!": a bright voice-like tone that jumps up, wavers and trails off.
source "$(dirname "$0")/sound_lib.sh"

render "$WORK/voice.wav" synth 1.1 sawtooth 980-1180 gain -10 \
    bend 0,300,0.08 0.5,-120,0.5 tremolo 7 25 \
    sinc 600-4200 equalizer 2800 1.5q 6 fade q 0.03 1.1 0.45
render "$WORK/breath.wav" synth 1.1 pinknoise sinc 2500-7000 fade q 0.05 1.1 0.5 vol 0.03
sox -q -m "$WORK/voice.wav" "$WORK/breath.wav" "$WORK/scream.wav" reverb 25 50 50
finish "$WORK/scream.wav" "$1" -17
