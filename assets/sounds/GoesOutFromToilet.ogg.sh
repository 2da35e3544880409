#!/bin/bash
# A flush: a swirling rush of water that swells and drains, with a few gurgles at the end.
source "$(dirname "$0")/sound_lib.sh"

render "$WORK/rush.wav" synth 2.4 brownnoise synth 2.4 pinknoise mix \
    lowpass 1800 highpass 120 phaser 0.8 0.74 3 0.4 0.6 -s tremolo 7 35 \
    fade q 0.25 2.4 1.3
gurgles=()
while read -r start sweep; do
    render "$WORK/bubble$start.wav" synth 0.07 sine "$sweep" fade q 0.01 0.07 0.04 pad "$start" vol 0.5
    gurgles+=("$WORK/bubble$start.wav")
done <<BUBBLES
1.3 240-720
1.55 300-900
1.75 200-650
1.95 280-840
BUBBLES
sox -q -m "$WORK/rush.wav" "${gurgles[@]}" "$WORK/flush.wav" reverb 30 50 60
finish "$WORK/flush.wav" "$1" -18
