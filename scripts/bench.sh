#!/usr/bin/env bash
# Runs the benchmarks one after the other: scripts/bench.sh [NAME...] runs bench/NAME.sh (default: all).
# Those that run Windows programs run each width that this machine runs, named in WIDTHS.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/widths.bash

export WIDTHS=win64
if reason=$(runs_win32); then
  WIDTHS="win32 win64"
else
  echo "The 32-bit build is not measured on this machine, because $reason."
fi

(($#)) || set -- $(basename -s .sh bench/*.sh)
for name; do
  echo "== $name"
  bash "bench/$name.sh"
done
