#!/usr/bin/env bash
# make-samples.sh FOLDER: has ImageMagick write one picture in the usual variants of each format, and prints the
# files' names. The picture is 37 by 21, so that rows need padding and blocks are partial.
set -euo pipefail
mkdir -p "$1"
cd "$1"

picture=(-size 37x21 -seed 1 plasma:red-blue -fill white -draw 'rectangle 2,2 20,5' -fill black
  -draw 'rectangle 25,12 34,18' -alpha off -depth 8)
hole=(-alpha set -channel A -fx 'i > 9 && i < 20 && j > 9 ? 0 : 1' +channel)
fade=(-alpha set -channel A -fx 'i / 36' +channel -depth 8)

# [CODER:]NAME OPTION...
sample() {
  convert "${picture[@]}" "${@:2}" "$1"
  echo "${1#*:}"
}

sample bmp3:1.bmp -monochrome
sample bmp3:4.bmp -colors 16 -compress none
sample bmp3:8.bmp -colors 200 -compress none
sample bmp3:8-runs.bmp -colors 200 -compress rle
sample bmp2:8-core.bmp -colors 200
sample 555.bmp -define bmp:subtype=RGB555
sample 565.bmp -define bmp:subtype=RGB565
sample bmp3:24.bmp
sample 24-long-header.bmp
sample 32-alpha.bmp "${fade[@]}"

sample plain.gif
sample interlaced.gif -interlace gif
sample hole-alpha.gif "${hole[@]}"

sample 444.jpg -sampling-factor 1x1
sample 420.jpg -sampling-factor 2x2
sample whole-blocks.jpg -resize '32x16!' -sampling-factor 2x1
sample progressive.jpg -interlace jpeg
sample gray.jpg -colorspace gray
sample cmyk.jpg -colorspace cmyk

sample 1.pcx -monochrome
sample 8.pcx -colors 200
sample 24.pcx
sample 24-plain.pcx -compress none
sample 32-alpha.pcx "${fade[@]}"

sample 1.png -monochrome
sample png8:8-alpha.png "${hole[@]}"
sample png24:24.png -interlace png
sample png32:32-alpha.png "${fade[@]}"
sample png48:48.png
sample gray-alpha.png -colorspace gray "${fade[@]}"

# Without an orientation ImageMagick 6 writes the top row first and says the opposite.
sample 24-bottom-up.tga -flip -orient bottom-left
sample gray.tga -orient top-left -colorspace gray -type grayscale
sample 8.tga -orient top-left -colors 200 -type palette
sample 8-runs.tga -orient top-left -colors 200 -type palette -compress rle
sample 24.tga -orient top-left
sample 24-runs.tga -orient top-left -compress rle
sample 32-alpha.tga -orient top-left "${fade[@]}" -compress rle

sample fax.tif -monochrome -compress group4
sample 8.tif -colors 200 -type palette -compress rle
sample 24.tif -compress lzw -define tiff:endian=msb
sample tiles.tif -compress zip -define tiff:tile-geometry=16x16
sample planes.tif -interlace plane
sample jpeg.tif -compress jpeg
sample 32-alpha.tif "${fade[@]}"
sample premultiplied-alpha.tif "${fade[@]}" -channel A -evaluate max 50% +channel -define tiff:alpha=associated
