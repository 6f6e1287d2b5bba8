#!/usr/bin/env bash
# Runs the Windows builds' tests under Wine, DESKTOPS at a time: scripts/test-windows.sh DESKTOPS
# The 64-bit build's always; the 32-bit build's where this machine runs it, and otherwise one line says why.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/i386.bash

# Whether Wine runs our 32-bit programs here. When it does not, prints why.
runs_win32() {
  local said
  if ! said=$(kernel_runs_i386); then
    echo "this machine's kernel does not run 32-bit programs (${said:-it ended the test program})"
    return 1
  fi
  said=$(scripts/desktop.sh --no-sound --timeout 60 wine build/win32/tests/width_probe.exe 2>&1)
  [[ $(tail -n 1 <<<"$said") == win32 ]] && return 0
  if [[ $(dpkg-query -W -f '${db:Status-Status}' wine32:i386 2>/dev/null) != installed ]]; then
    echo "Wine's 32-bit half, the package wine32:i386, is not installed"
  else
    echo "Wine did not start a 32-bit program here ($(tail -n 1 <<<"$said"))"
  fi
  return 1
}

failed=0
ctest --preset win64 --parallel "$1" || failed=1
if reason=$(runs_win32); then
  ctest --preset win32 --parallel "$1" || failed=1
else
  echo "The 32-bit build was built but not run on this machine, because $reason."
fi
exit $failed
