#!/usr/bin/env bash
# Runs the Windows builds' tests under Wine, DESKTOPS at a time: scripts/test-windows.sh DESKTOPS
# The 64-bit build's always; the 32-bit build's where this machine runs it, and otherwise one line says why.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/widths.bash

failed=0
ctest --preset win64 --parallel "$1" || failed=1
if reason=$(runs_win32); then
  ctest --preset win32 --parallel "$1" || failed=1
else
  echo "The 32-bit build was built but not run on this machine, because $reason."
fi
exit $failed
