#!/usr/bin/env bash
# Frame rate, memory and GDI handles over a two-minute recording of the whole screen.
set -euo pipefail

scripts/desktop.sh --screen 1920x1080 wine build/win64/capture_bench.exe
