#!/usr/bin/env bash
# The screen codec against x264's fastest setting, both on one thread, on three kinds of clip.
set -euo pipefail
export LC_ALL=C

width=1920 height=1088 frames=50
size=${width}x$height
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ffmpeg=(ffmpeg -nostdin -v error -y)

. bench/prose.bash

# FILTER PICTURE...: the clip that an ffmpeg filter graph makes of still pictures.
film() {
  local filter=$1 picture inputs=()
  for picture in "${@:2}"; do inputs+=(-loop 1 -i "$work/$picture"); done
  "${ffmpeg[@]}" "${inputs[@]}" -filter_complex "$filter" -frames:v $frames -f rawvideo -pix_fmt bgra "$work/clip"
}

# A white strip slides off the last line of text, one letter a frame.
make_typing() {
  convert -size $size gradient:'#1d4f7c-#6aa0c8' -fill '#202428' -draw "rectangle 0,1048 $width,$height" \
    -fill '#d8dce0' -draw 'rectangle 300,120 1620,960' -fill white -draw 'rectangle 304,156 1616,956' \
    -fill black -font Liberation-Mono -pointsize 15 -annotate +320+184 "$(prose 35 130)" PNG24:"$work/desktop.png"
  convert -size 800x60 xc:white PNG24:"$work/strip.png"
  film "overlay=x=320+9*n:y=766:format=rgb" desktop.png strip.png
}

make_scrolling() {
  convert -size ${width}x1600 xc:white -fill '#eef1f5' -draw 'rectangle 0,0 300,1600' \
    -fill '#202124' -font Liberation-Sans -pointsize 16 -interline-spacing 6 \
    -annotate +360+30 "$(prose 66 150)" PNG24:"$work/page.png"
  film "crop=$width:$height:0:7*n" page.png
}

# Clouds with fine relief and sensor noise: detailed enough for nearly every block to count as a photo.
make_photo() {
  convert -seed 1 -size 2200x1240 plasma:fractal -blur 0x1 \
    \( +clone -colorspace Gray -shade 120x45 -normalize \) -compose Overlay -composite \
    -attenuate 0.15 +noise Gaussian PNG24:"$work/photo.png"
  film "crop=$width:$height:5*n:3*n" photo.png
}

user_seconds() {
  local TIMEFORMAT=%U
  { time "$@" 2>&3; } 3>&2 2>&1
}

# NAME ENCODE_GOAL DECODE_GOAL
compare() {
  "make_$1"
  local ours x264_encode x264_decode
  ours=$(build/bench/scv2_bench $width $height 6 98 "$work/clip" "$work/frames" /dev/null | tail -n 1)
  x264_encode=$(user_seconds "${ffmpeg[@]}" -filter_threads 1 -f rawvideo -pix_fmt bgra -s $size -i "$work/clip" \
    -threads 1 -c:v libx264 -preset ultrafast -tune zerolatency -pix_fmt yuv420p -g 25 "$work/x264.mkv")
  x264_decode=$(user_seconds "${ffmpeg[@]}" -filter_threads 1 -threads 1 -i "$work/x264.mkv" -pix_fmt bgra -f null -)
  awk -F '[= ]' -v name="$1" -v encode_goal="$2" -v decode_goal="$3" -v frames=$frames \
    -v encode="$x264_encode" -v decode="$x264_decode" '
    function cell(ours, seconds, goal,  theirs) {
      theirs = 1000 * seconds / frames
      return sprintf("%6.2f /%6.2f ms = %4.2fx (%s %3.1fx)", ours, theirs, ours / theirs,
                     ours <= goal * theirs ? "within" : "  OVER", goal)
    }
    { printf "%-10s %s   %s  %8d\n", name, cell($2, encode, encode_goal), cell($4, decode, decode_goal), $6 }' <<<"$ours"
}

printf '%-10s %-42s%-41s%s\n' clip 'encode a frame: SCV2 / x264' 'decode a frame: SCV2 / x264' '   bytes'
compare typing 0.5 1
compare scrolling 1 2.5
compare photo 4 8
