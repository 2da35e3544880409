#!/bin/bash
# A clock's tick-tock, one second long so that it loops without a seam.
source "$(dirname "$0")/sound_lib.sh"

click() {
    render "$WORK/tone.wav" synth 0.035 square "$2" fade l 0 0.035 0.033
    render "$WORK/noise.wav" synth 0.02 whitenoise fade l 0 0.02 0.019 highpass 3000
    sox -q -m "$WORK/tone.wav" "$WORK/noise.wav" "$1" pad 0 "$(seconds "0.5 - 0.035")"
}
click "$WORK/tick.wav" 1900
click "$WORK/tock.wav" 1400
sox -q "$WORK/tick.wav" "$WORK/tock.wav" "$WORK/clock.wav" lowpass 6000
finish "$WORK/clock.wav" "$1" -30
