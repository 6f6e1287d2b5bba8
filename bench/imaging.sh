#!/usr/bin/env bash
# Thumbnails and previews against a plain copy of the frame.
set -euo pipefail
build/bench/imaging_bench
