#!/bin/bash
# A sad "wah wah wah waaah": four falling brassy notes, the last one sagging in pitch.
source "$(dirname "$0")/sound_lib.sh"

# brass OUT SECONDS NOTE RELEASE [EFFECTS...]
brass() { render "$1" synth "$2" sawtooth "$3" gain -8 fade q 0.03 "$2" "$4" "${@:5}"; }
brass "$WORK/n1.wav" 0.32 G3 0.12
brass "$WORK/n2.wav" 0.32 F#3 0.12
brass "$WORK/n3.wav" 0.32 F3 0.12
brass "$WORK/n4.wav" 1.1 E3 0.5 bend 0.35,-90,0.6 tremolo 5 30
sox -q "$WORK"/n{1,2,3,4}.wav "$WORK/wah.wav" lowpass 1100 lowpass 1800 reverb 20 50 40
finish "$WORK/wah.wav" "$1" -18
