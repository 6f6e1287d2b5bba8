#!/usr/bin/env bash
# How much faster than real time a long recording becomes a self-playing executable, and in how much memory.
set -euo pipefail
. bench/prose.bash

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

convert -seed 1 -size 1920x1088 plasma:fractal -blur 0x2 -fill '#202428' -draw 'rectangle 0,1040 1920,1088' \
  -fill '#d8dce0' -draw 'rectangle 300,120 1620,960' -depth 8 BGRA:"$work/desktop"
convert -size 1920x1600 xc:white -fill '#202124' -font Liberation-Sans -pointsize 16 -interline-spacing 6 \
  -annotate +330+30 "$(prose 66 150)" -depth 8 BGRA:"$work/page"
for width in ${WIDTHS:-win64}; do
  echo "-- $width"
  scripts/desktop.sh --no-sound wine build/$width/export_bench.exe "Z:$work/desktop" "Z:$work/page" "Z:$work"
done
