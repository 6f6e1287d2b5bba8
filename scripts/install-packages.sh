#!/usr/bin/env bash
# Installs the Debian packages that building and testing need. Does nothing when all are there.
set -euo pipefail

packages=(
  # Building
  cmake ninja-build make g++ nasm dpkg-dev clang clang-format clang-tidy libclang-rt-dev
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev
  zlib1g-dev libjpeg-dev libpng-dev libtiff-dev libgif-dev googletest libgtest-dev
  # Artwork and help
  librsvg2-bin imagemagick halibut fonts-liberation fonts-dejavu-core
  # A Windows desktop with a sound card
  wine wine64 fonts-wine xvfb openbox xdotool pulseaudio pulseaudio-utils
  # Outside readers of what we write
  ffmpeg sox libjpeg-turbo-progs
)

missing=()
for package in "${packages[@]}"; do
  [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
done
((${#missing[@]})) || exit 0

sudo=()
((EUID == 0)) || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qy --no-install-recommends "${missing[@]}"
