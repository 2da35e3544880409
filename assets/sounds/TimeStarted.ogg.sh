#!/bin/bash
# A clock's tick-tock, one second long so that it loops without a seam. Each click rings on for a
# moment and the whole is compressed, so that it sits at the other effects' level although it is
# mostly silence between its clicks.
source "$(dirname "$0")/sound_lib.sh"

click() {
    # A wood block: a square strike, a rounder body ringing on under it, a short burst of noise.
    render "$WORK/tone.wav" synth 0.06 square "$2" fade l 0 0.06 0.055
    render "$WORK/body.wav" synth 0.16 sine "$3" fade q 0 0.16 0.15
    render "$WORK/noise.wav" synth 0.02 whitenoise fade l 0 0.02 0.019 highpass 3000
    sox -q -m "$WORK/tone.wav" "$WORK/body.wav" "$WORK/noise.wav" "$1" pad 0 "$(seconds "0.5 - 0.16")"
}
click "$WORK/tick.wav" 1900 950
click "$WORK/tock.wav" 1400 700
sox -q "$WORK/tick.wav" "$WORK/tock.wav" "$WORK/clock.wav" lowpass 6000 \
    compand 0.001,0.08 -70,-70,-30,-12,0,-6 0 -90 0.001
finish "$WORK/clock.wav" "$1" -20
