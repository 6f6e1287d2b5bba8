#!/usr/bin/env bash
# Parsing and seeking ten minutes of a 1920x1080 desktop at 4 frames a second, and previewing it in each width.
set -euo pipefail
source bench/prose.bash

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

convert -size 1600x4000 xc:white -fill '#202124' -font Liberation-Sans -pointsize 16 -interline-spacing 6 \
  -annotate +60+30 "$(prose 160 150)" -depth 8 BGRA:"$work/page"
build/bench/movie_bench record "$work/long" 10 "$work/page"
build/bench/movie_bench record "$work/short" 2 "$work/page"
build/bench/movie_bench parse "$work/long" "$work/short"
echo "-- native, 64 bits"
build/bench/compose_bench "$work/short"
for width in ${WIDTHS:-win64}; do
  echo "-- $width"
  scripts/desktop.sh --no-sound wine build/$width/compose_bench.exe "Z:$work/short"
done
