#!/bin/bash
# A springy "boing": a fast rising sweep with a bright overtone and a short wobble.
source "$(dirname "$0")/sound_lib.sh"

render "$WORK/body.wav" synth 0.26 sine 260-780 fade q 0.004 0.26 0.14
render "$WORK/shine.wav" synth 0.26 triangle 520-1560 fade q 0.004 0.2 0.12 vol 0.3
sox -q -m "$WORK/body.wav" "$WORK/shine.wav" "$WORK/jump.wav" tremolo 18 25
finish "$WORK/jump.wav" "$1" -16
