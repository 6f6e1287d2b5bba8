#!/usr/bin/env bash
# Runs the benchmarks one after the other: scripts/bench.sh [NAME...] runs bench/NAME.sh (default: all).
set -euo pipefail
cd "$(dirname "$0")/.."

(($#)) || set -- $(basename -s .sh bench/*.sh)
for name; do
  echo "== $name"
  bash "bench/$name.sh"
done
