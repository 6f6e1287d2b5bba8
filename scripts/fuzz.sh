#!/usr/bin/env bash
# Runs fuzz targets side by side for a bounded time: scripts/fuzz.sh SECONDS [NAME...] (default: all).
# Each keeps its corpus, its log and any input that failed under build/fuzz/runs/NAME.
set -euo pipefail
cd "$(dirname "$0")/../build/fuzz"

seconds=$1
shift
(($#)) || set -- *_fuzz

declare -A runs
for name; do
  mkdir -p "runs/$name/corpus" "seeds/$name"
  "./$name" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -artifact_prefix="runs/$name/" \
    "runs/$name/corpus" "seeds/$name" &>"runs/$name/log" &
  runs[$name]=$!
done

status=0
for name; do
  if wait "${runs[$name]}"; then
    echo "$name: $(tail -n 1 "runs/$name/log")"
  else
    tail -n 40 "runs/$name/log"
    echo "$name FAILED"
    status=1
  fi
done
exit $status
