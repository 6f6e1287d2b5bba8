#!/usr/bin/env bash
# Starts the packaged recorder under Wine. Without a display, it takes one short recording through the wizard
# on a virtual screen instead, and says where the movie and the screenshots are.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -n ${DISPLAY-} ]]; then
  . scripts/wine-env.sh
  # Kept, so that settings and the auto-save outlive a run, for as long as Wine stays as it was made with.
  export WINEPREFIX=$wine_root/run
  if [[ $(cat "$WINEPREFIX.done" 2>/dev/null) != "$(wine_stamp)" ]]; then
    [[ -d $WINEPREFIX ]] && echo "Wine has changed since $WINEPREFIX was made: it is made again."
    rm -rf "$WINEPREFIX" "$WINEPREFIX.done"
    clone_prefix "$WINEPREFIX"
    wine_stamp >"$WINEPREFIX.done"
  fi
  exec wine dist/win64/Rekalo.exe
fi

echo "There is no display: recording on a virtual one."
out=$PWD/build/tour
rm -rf "$out"
mkdir -p "$out"
cmake --build --preset win64 --target tour
REKALO_SCREENSHOTS=$out scripts/desktop.sh --timeout 600 wine build/win64/tests/wizard/tour.exe "$out/movie.exe"
echo "The self-playing movie: $out/movie.exe"
echo "The screenshots:"
ls -tr "$out"/*.png | sed 's/^/  /'
