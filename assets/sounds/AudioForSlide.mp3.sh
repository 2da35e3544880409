#!/bin/bash
# The intro music: a gentle music-box tune in C major over warm strings and a soft bass,
# 24 bars at 76 beats a minute (about 76 s), fading out at the end.
source "$(dirname "$0")/sound_lib.sh"

BEAT=$(seconds "60 / 76")

# One bar per line; two bars of strings alone, then the tune.
voice "$WORK/tune.wav" bell "$BEAT" \
    r:4 \
    r:4 \
    E5:1 G5:1 C6:1 G5:1 \
    A5:2 E5:1 C5:1 \
    F5:1 A5:1 C6:1 A5:1 \
    G5:3 r:1 \
    E5:1 G5:1 C6:1 D6:1 \
    E6:2 C6:1 A5:1 \
    F5:1 A5:1 G5:1 F5:1 \
    D5:3 r:1 \
    A5:1.5 G5:.5 F5:1 A5:1 \
    B5:1.5 A5:.5 G5:1 D5:1 \
    G5:1 E5:1 B5:1 G5:1 \
    C6:2 A5:2 \
    A5:1 C6:1 F6:1 C6:1 \
    D6:1 B5:1 G5:1 B5:1 \
    C6:4 \
    G5:1 E5:1 C5:2 \
    E5:1 G5:1 C6:1 G5:1 \
    A5:2 E5:1 C5:1 \
    F5:1 A5:1 C6:1 E6:1 \
    D6:2 B5:2 \
    A5:2 G5:2 \
    C6:4
# A music box rings with a quiet octave above each note.
sox -q "$WORK/tune.wav" "$WORK/overtone.wav" pitch 1200 vol 0.25
sox -q -m "$WORK/tune.wav" "$WORK/overtone.wav" "$WORK/box.wav" lowpass 5000

# Chords: C Am | C Am F G C Am F G | F G Em Am F G C C | C Am F G F C.
voice "$WORK/bass.wav" bass "$BEAT" \
    C2:4 A1:4  C2:4 A1:4 F1:4 G1:4 C2:4 A1:4 F1:4 G1:4 \
    F1:4 G1:4 E1:4 A1:4 F1:4 G1:4 C2:4 C2:4  C2:4 A1:4 F1:4 G1:4 F1:4 C2:4
voice "$WORK/low.wav" strings "$BEAT" \
    G3:4 A3:4  G3:4 A3:4 A3:4 G3:4 G3:4 A3:4 A3:4 G3:4 \
    A3:4 G3:4 G3:4 A3:4 A3:4 G3:4 G3:4 G3:4  G3:4 A3:4 A3:4 G3:4 A3:4 G3:4
voice "$WORK/mid.wav" strings "$BEAT" \
    C4:4 C4:4  C4:4 C4:4 C4:4 B3:4 C4:4 C4:4 C4:4 B3:4 \
    C4:4 B3:4 B3:4 C4:4 C4:4 B3:4 C4:4 C4:4  C4:4 C4:4 C4:4 B3:4 C4:4 C4:4
voice "$WORK/high.wav" strings "$BEAT" \
    E4:4 E4:4  E4:4 E4:4 F4:4 D4:4 E4:4 E4:4 F4:4 D4:4 \
    F4:4 D4:4 E4:4 E4:4 F4:4 D4:4 E4:4 E4:4  E4:4 E4:4 F4:4 D4:4 F4:4 E4:4
sox -q -m "$WORK/low.wav" "$WORK/mid.wav" "$WORK/high.wav" "$WORK/strings.wav" \
    lowpass 900 chorus 0.6 0.9 55 0.4 0.25 2 -t

sox -q "$WORK/box.wav" -c 2 "$WORK/box2.wav" remix 1v1.4 1v1.0
sox -q "$WORK/strings.wav" -c 2 "$WORK/strings2.wav" remix 1v0.3 1v0.35
sox -q "$WORK/bass.wav" -c 2 "$WORK/bass2.wav" remix 1v0.3 1v0.3 lowpass 500
sox -q -m "$WORK/box2.wav" "$WORK/strings2.wav" "$WORK/bass2.wav" "$WORK/mix.wav" \
    reverb 50 50 90 echo 0.8 0.7 420 0.2
sox -q "$WORK/mix.wav" "$WORK/faded.wav" fade q 3 -0 6
finish "$WORK/faded.wav" "$1" -20 2
