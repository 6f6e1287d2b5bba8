#!/usr/bin/env bash
# Frame rate, memory and GDI handles over a two-minute recording of the whole screen.
set -euo pipefail

for width in ${WIDTHS:-win64}; do
  echo "-- $width"
  scripts/desktop.sh --screen 1920x1080 wine build/$width/capture_bench.exe
done
