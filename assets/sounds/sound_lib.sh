# Helpers shared by the sound recipes. Each recipe "<name>.sh" writes one sound file, given as
# its first argument, and builds it from sox generators; everything is mono 44.1 kHz until the
# last step.
set -euo pipefail

RATE=44100
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# render OUT EFFECTS... : a mono file made from nothing by sox generators and effects.
render() {
    local out=$1
    shift
    sox -q -n -r "$RATE" -b 16 -c 1 "$out" "$@"
}

# Instruments: the sox effects for one note of DURATION seconds at NOTE (a name such as "E4").
instrument_pluck() { echo "synth $1 pluck $2 fade l 0.002 $1 $(seconds "$1 - 0.002")"; }
instrument_bell() { echo "synth $1 sine $2 fade l 0.004 $1 $(seconds "$1 - 0.004")"; }
instrument_strings() { echo "synth $1 sawtooth $2 fade q $(seconds "$1 * 0.3") $1 $(seconds "$1 * 0.4")"; }
instrument_bass() { echo "synth $1 triangle $2 fade l 0.005 $1 $(seconds "$1 - 0.005")"; }

seconds() { awk "BEGIN { printf \"%.4f\", $1 }"; }

# voice OUT INSTRUMENT BEAT_SECONDS NOTE:BEATS... : one line of music; "r" is a rest.
voice() {
    local out=$1 instrument=$2 beat=$3
    shift 3
    local args=() note name length
    for note in "$@"; do
        name=${note%%:*}
        length=$(seconds "${note#*:} * $beat")
        [[ ${#args[@]} -eq 0 ]] || args+=(:)
        if [[ $name == r ]]; then
            args+=(synth "$length" sine 440 vol 0)
        else
            # shellcheck disable=SC2207  # the instrument's words are sox arguments
            args+=($(instrument_"$instrument" "$length" "$name"))
        fi
    done
    render "$out" "${args[@]}"
}

# level_of FILE STAT : one figure of "sox stats" ("RMS lev dB", "Pk lev dB").
level_of() { sox "$1" -n stats 2>&1 | awk -v key="$2" 'index($0, key) == 1 { print $NF }'; }

# finish IN OUT RMS_DB [CHANNELS] : brings IN to the loudness RMS_DB (never peaking above -1.5 dB)
# and writes OUT, whose extension picks the format.
finish() {
    local in=$1 out=$2 target=$3 channels=${4:-1}
    local rms peak gain
    rms=$(level_of "$in" "RMS lev dB")
    peak=$(level_of "$in" "Pk lev dB")
    gain=$(awk -v t="$target" -v r="$rms" -v p="$peak" \
        'BEGIN { g = t - r; if (p + g > -1.5) g = -1.5 - p; printf "%.2f", g }')
    case $out in
        *.mp3)
            # lame writes the encoder delay and padding into the file, so the decoder trims
            # them and a loop plays back without a gap at its seam.
            sox -q "$in" -c "$channels" -b 16 "$WORK/finished.wav" gain "$gain"
            lame --quiet --noreplaygain -b 192 "$WORK/finished.wav" "$out"
            ;;
        *.ogg) sox -q "$in" -c "$channels" -C 5 "$out" gain "$gain" ;;
        *) sox -q "$in" -c "$channels" "$out" gain "$gain" ;;
    esac
}

# looped IN OUT EFFECTS... : applies effects with tails (reverb, echo) so that the end of the
# piece flows into its start: the effects run over two copies and the second copy is kept.
looped() {
    local in=$1 out=$2
    shift 2
    local length
    length=$(soxi -D "$in")
    sox -q "$in" "$in" "$WORK/twice.wav"
    sox -q "$WORK/twice.wav" "$out" "$@" trim "$length" "$length"
}
