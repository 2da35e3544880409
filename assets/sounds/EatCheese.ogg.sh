#!/bin/bash
# Three quick crunchy bites and a happy little chime.
source "$(dirname "$0")/sound_lib.sh"

render "$WORK/bite.wav" synth 0.08 brownnoise synth 0.08 whitenoise mix \
    lowpass 2600 highpass 300 fade l 0.003 0.08 0.07 pad 0 0.06
render "$WORK/chime.wav" synth 0.12 pluck G5 fade l 0.002 0.12 0.1 : \
    synth 0.3 pluck C6 fade l 0.002 0.3 0.28
sox -q "$WORK/bite.wav" "$WORK/bite.wav" "$WORK/bite.wav" "$WORK/chime.wav" "$WORK/eat.wav" \
    lowpass 5000 reverb 15 50 30
finish "$WORK/eat.wav" "$1" -17
