#!/usr/bin/env bash
# Renders one SVG drawing into the file that the program uses.
#
#   render.sh SOURCE TARGET picture [DEGREES]   PNG or JPEG at the drawing's size, turned clockwise
#   render.sh SOURCE TARGET icon SIZE...
#   render.sh SOURCE TARGET masked-icon         one size, each pixel either drawn or not
#   render.sh SOURCE TARGET masked-bitmap       the same, with pure green for the pixels not drawn
#   render.sh SOURCE TARGET cursor X Y          the hot spot in the 32 x 32 drawing
set -euo pipefail

source=$1 target=$2 kind=$3
shift 3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$(dirname "$target")"

hard_edges=(-channel A -threshold 50% +channel)

write_icon() {
  local size images=()
  for size; do
    rsvg-convert -w "$size" -h "$size" "$source" -o "$scratch/$size.png"
    images+=("$scratch/$size.png")
  done
  convert "${images[@]}" -strip -type TrueColorAlpha "ICO:$target"
}

# put_word OFFSET VALUE, for values below 256.
put_word() {
  printf "\\x$(printf %02x "$2")\\x00" | dd of="$target" bs=1 seek="$1" conv=notrunc status=none
}

case $kind in
  picture)
    # Scaling mixes in the colour of transparent pixels, so it must match the pictures' white outlines.
    options=(-background white -alpha background -define png:color-type=6)
    [[ $target == *.png ]] || options=(-type TrueColor -quality 96 -sampling-factor 1x1)
    rsvg-convert "$source" | convert - -rotate "${1-0}" "${options[@]}" -strip "$target"
    ;;
  icon)
    write_icon "$@"
    ;;
  masked-icon)
    rsvg-convert "$source" | convert - "${hard_edges[@]}" -background black -alpha background \
      -type TrueColorAlpha "ICO:$target"
    ;;
  masked-bitmap)
    rsvg-convert "$source" | convert - "${hard_edges[@]}" -background '#00ff00' -alpha remove -alpha off \
      -type TrueColor "BMP3:$target"
    ;;
  cursor)
    # A cursor file is an icon file of type 2, whose 16-byte directory entries hold the hot spot.
    sizes=(32 48 64)
    write_icon "${sizes[@]}"
    put_word 2 2
    for i in "${!sizes[@]}"; do
      put_word $((10 + 16 * i)) $(($1 * sizes[i] / 32))
      put_word $((12 + 16 * i)) $(($2 * sizes[i] / 32))
    done
    ;;
  *)
    echo "Unknown kind $kind" >&2 && exit 2
    ;;
esac
