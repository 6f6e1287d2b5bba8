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

installed() {
  [[ $(dpkg-query -W -f '${db:Status-Status}' "$1" 2>/dev/null) == installed ]]
}

sudo=()
((EUID == 0)) || sudo=(sudo)

missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qy --no-install-recommends --no-remove "${missing[@]}"
fi

# Wine's 32-bit half runs the 32-bit build, where the kernel runs 32-bit programs. It is added where the package
# system lets us without asking and without removing any package; where it is not, the tests say so and leave the
# 32-bit build unrun.
add_wine32() {
  installed wine32:i386 && return
  local why
  if ! why=$(kernel_runs_i386); then
    echo "wine32:i386 is not installed, because $why." >&2
    return 0
  fi
  ((EUID == 0)) || sudo -n true 2>/dev/null || return 0
  echo "Installing: wine32:i386"
  local added=false output
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo[@]}" dpkg --add-architecture i386 && added=true
  fi
  output=$({ "${sudo[@]}" apt-get update -q && "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -qy --no-install-recommends --no-remove wine32:i386; } 2>&1) && return
  tail -n 5 <<<"$output" >&2
  echo "wine32:i386 could not be installed; the 32-bit build will not be run." >&2
  if $added; then "${sudo[@]}" dpkg --remove-architecture i386 || true; fi
}

. "$(dirname "$0")/widths.bash"
add_wine32
