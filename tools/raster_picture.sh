#!/usr/bin/env bash
# Rasterises one SVG picture into the three picture sets.
# Usage: raster_picture.sh SOURCE.svg RES_DIR NAME   (NAME ends in .png or .jpg)
set -euo pipefail
source=$1 res=$2 name=$3
for entry in small:1.0 middle:1.5 high:2.25; do
    set=${entry%%:*} zoom=${entry#*:}
    out="$res/$set/$name"
    mkdir -p "$(dirname "$out")"
    case "$name" in
        *.jpg|*.jpeg)
            rsvg-convert -z "$zoom" -b white "$source" -o "$out.tmp.png"
            convert "$out.tmp.png" -quality 90 "$out"
            rm -f "$out.tmp.png" ;;
        *)
            rsvg-convert -z "$zoom" "$source" -o "$out" ;;
    esac
done
