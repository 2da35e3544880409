#!/bin/bash
# The menu theme: a sneaky tip-toe tune in E minor. Staccato plucked melody and bass over soft
# string chords, 12 bars at 120 beats a minute (24 s), made to loop without a seam.
source "$(dirname "$0")/sound_lib.sh"

BEAT=0.5

# One bar per line; a note is NAME:BEATS, "r" a rest.
voice "$WORK/melody.wav" pluck $BEAT \
    E4:.5 r:.5 G4:.5 r:.5 B4:.5 r:.5 A#4:.5 B4:.5 \
    C5:.5 r:.5 B4:.5 r:.5 G4:1 r:1 \
    A4:.5 r:.5 C5:.5 r:.5 E5:.5 r:.5 D#5:.5 E5:.5 \
    F5:.5 r:.5 E5:.5 r:.5 B4:1 r:1 \
    G4:.5 A4:.5 B4:.5 C5:.5 E5:.5 r:.5 C5:.5 r:.5 \
    D#5:.5 r:.5 F#5:.5 r:.5 A5:.5 r:.5 F#5:.5 D#5:.5 \
    E5:.5 r:.5 B4:.5 r:.5 G4:.5 r:.5 E4:.5 r:.5 \
    F#4:.5 G4:.5 F#4:.5 E4:.5 D#4:1 r:1 \
    C5:.5 r:.5 A4:.5 r:.5 E4:.5 r:.5 A4:.5 C5:.5 \
    D5:.5 r:.5 F#5:.5 r:.5 A5:.5 r:.5 F#5:.5 r:.5 \
    D#5:.5 E5:.5 F#5:.5 A5:.5 G5:.5 F#5:.5 E5:.5 D#5:.5 \
    E5:1 r:1 B3:.5 r:.5 D#4:.5 r:.5

# Bass on beats one and three. Chords: Em Em Am Em C B7 Em Em Am D B7 Em.
voice "$WORK/bass.wav" pluck $BEAT \
    E2:1 r:1 B2:1 r:1   E2:1 r:1 B2:1 r:1   A2:1 r:1 E2:1 r:1   E2:1 r:1 B2:1 r:1 \
    C3:1 r:1 G2:1 r:1   B1:1 r:1 F#2:1 r:1  E2:1 r:1 B2:1 r:1   E2:1 r:1 G2:1 r:1 \
    A2:1 r:1 E2:1 r:1   D2:1 r:1 A2:1 r:1   B1:1 r:1 F#2:1 r:1  E2:1 r:1 B1:1 r:1

# String chords, one note per bar in each of three voices.
voice "$WORK/low.wav" strings $BEAT E3:4 E3:4 E3:4 E3:4 E3:4 F#3:4 E3:4 E3:4 E3:4 F#3:4 F#3:4 E3:4
voice "$WORK/mid.wav" strings $BEAT G3:4 G3:4 A3:4 G3:4 G3:4 B3:4 G3:4 G3:4 A3:4 A3:4 B3:4 G3:4
voice "$WORK/high.wav" strings $BEAT B3:4 B3:4 C4:4 B3:4 C4:4 D#4:4 B3:4 B3:4 C4:4 D4:4 D#4:4 B3:4
sox -q -m "$WORK/low.wav" "$WORK/mid.wav" "$WORK/high.wav" "$WORK/strings.wav" \
    lowpass 1400 chorus 0.6 0.9 50 0.4 0.25 2 -t

# Melody a little left, bass a little right, strings wide and low.
sox -q "$WORK/melody.wav" -c 2 "$WORK/melody2.wav" remix 1v0.9 1v0.6 lowpass 4500
sox -q "$WORK/bass.wav" -c 2 "$WORK/bass2.wav" remix 1v0.6 1v0.8 lowpass 900
sox -q "$WORK/strings.wav" -c 2 "$WORK/strings2.wav" remix 1v0.3 1v0.3
# Cut to the bars' exact length (the chorus leaves a short tail), so the loop keeps the beat.
sox -q -m "$WORK/melody2.wav" "$WORK/bass2.wav" "$WORK/strings2.wav" "$WORK/mix.wav" \
    trim 0 "$(seconds "12 * 4 * $BEAT")"
looped "$WORK/mix.wav" "$WORK/theme.wav" reverb 35 50 70
finish "$WORK/theme.wav" "$1" -19 2
