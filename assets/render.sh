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

# Icon and cursor files are written here, byte by byte, so that what they hold does not hang on an encoder's
# defaults. An image of 256 pixels or more is stored as the PNG that rsvg-convert draws. A smaller one is a 32-bit
# bottom-up DIB, its height doubled for the AND mask that follows the colours: a mask bit is 1 where the pixel is
# wholly transparent, and each mask row is padded to 32 bits.

# le BYTES VALUE: the value as little-endian bytes, in printf's octal escapes.
le() {
  local i byte out=
  for ((i = 0; i < $1; i++)); do
    printf -v byte '\\%03o' $((($2 >> 8 * i) & 255))
    out+=$byte
  done
  printf %s "$out"
}

# png_size PNG: "WIDTH HEIGHT" from the PNG's header.
png_size() {
  local bytes
  read -ra bytes < <(od -An -v -tu1 -j16 -N8 "$1")
  echo $(((bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3])) \
    $(((bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7]))
}

# write_dib PNG OUT: the PNG as an icon's DIB. The mask is read off the very colours that it follows.
write_dib() {
  local width height stride row x byte bits octal pixels=$2.bgra pixel
  read -r width height < <(png_size "$1")
  stride=$(((width + 31) / 32 * 4))
  convert "$1" -flip -depth 8 "BGRA:$pixels"
  {
    printf "$(le 4 40)$(le 4 "$width")$(le 4 $((2 * height)))$(le 2 1)$(le 2 32)$(le 4 0)"
    printf "$(le 4 $((4 * width * height)))$(le 4 0)$(le 4 0)$(le 4 0)$(le 4 0)"
    cat "$pixels"
    while read -ra pixel; do
      row=
      for ((byte = 0; byte < stride; byte++)); do
        bits=0
        for ((x = 8 * byte; x < 8 * byte + 8; x++)); do
          bits=$((bits << 1 | (x < width && pixel[4 * x + 3] == 0)))
        done
        printf -v octal '\\%03o' "$bits"
        row+=$octal
      done
      printf "$row"
    done < <(od -An -v -tu1 -w$((4 * width)) "$pixels")
  } >"$2"
}

# write_icon_file TYPE PNG...: TYPE 1 for an icon, 2 for a cursor, whose hot spot is HOT_X, HOT_Y in a 32 x 32
# drawing.
write_icon_file() {
  local type=$1 offset count=$(($# - 1)) i=0 png width height size entries= images=()
  shift
  offset=$((6 + 16 * count))
  for png; do
    read -r width height < <(png_size "$png")
    if ((width >= 256)); then
      check_png "$png" "$width" "$height"
      images+=("$png")
    else
      write_dib "$png" "$scratch/$i.dib"
      images+=("$scratch/$i.dib")
    fi
    size=$(stat -c %s "${images[i]}")
    entries+=$(le 1 $((width & 255)))$(le 1 $((height & 255)))$(le 1 0)$(le 1 0)
    if ((type == 2)); then
      entries+=$(le 2 $((HOT_X * width / 32)))$(le 2 $((HOT_Y * height / 32)))
    else
      entries+=$(le 2 1)$(le 2 32)
    fi
    entries+=$(le 4 "$size")$(le 4 "$offset")
    ((offset += size, i += 1))
  done
  { printf "$(le 2 0)$(le 2 "$type")$(le 2 "$count")$entries" && cat "${images[@]}"; } >"$target"
}

# An image stored as PNG must be compressed well below its pixels, or the programs that carry it grow for nothing.
check_png() {
  local size pixels=$((4 * $2 * $3))
  size=$(stat -c %s "$1")
  if ((size > pixels / 2)); then
    echo "$target: its ${2}x$3 image takes $size bytes as PNG, more than half of its $pixels bytes of pixels" >&2
    exit 1
  fi
}

# write_icon TYPE SIZE...: the drawing at each size.
write_icon() {
  local type=$1 size pngs=()
  shift
  for size; do
    rsvg-convert -w "$size" -h "$size" "$source" -o "$scratch/$size.png"
    pngs+=("$scratch/$size.png")
  done
  write_icon_file "$type" "${pngs[@]}"
}

case $kind in
  picture)
    # Scaling mixes in the colour of transparent pixels, so it must match the pictures' white outlines. The form of
    # each file is named in full: 8-bit RGBA PNG, or baseline JPEG without chroma subsampling.
    options=(-background white -alpha background -define png:color-type=6)
    [[ $target == *.png ]] || options=(-type TrueColor -quality 96 -sampling-factor 1x1)
    rsvg-convert "$source" | convert - -rotate "${1-0}" "${options[@]}" -depth 8 -interlace none -strip "$target"
    ;;
  icon)
    write_icon 1 "$@"
    ;;
  masked-icon)
    rsvg-convert "$source" | convert - "${hard_edges[@]}" -background black -alpha background -depth 8 \
      "PNG32:$scratch/masked.png"
    write_icon_file 1 "$scratch/masked.png"
    ;;
  masked-bitmap)
    rsvg-convert "$source" | convert - "${hard_edges[@]}" -background '#00ff00' -alpha remove -alpha off \
      -type TrueColor -depth 8 "BMP3:$target"
    ;;
  cursor)
    HOT_X=$1 HOT_Y=$2 write_icon 2 32 48 64
    ;;
  *)
    echo "Unknown kind $kind" >&2 && exit 2
    ;;
esac
