#!/usr/bin/env bash
# Cross-builds the libraries that Debian does not package for MinGW, from Debian's own sources, into
# build/deps/win32 and build/deps/win64. A library that is already there is left alone.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deps=$root/build/deps
apt=(-o "Dir::Etc::sourcelist=$deps/apt/sources.list" -o "Dir::Etc::sourceparts=$deps/apt/parts"
  -o "Dir::State::lists=$deps/apt/lists" -o "Dir::Cache=$deps/apt/cache" -o "APT::Sandbox::User=$(id -un)")

# Runs a command quietly, and shows its output only when it fails.
quietly() {
  local output
  output=$("$@" 2>&1) || { echo "$output" >&2; return 1; }
}

# A private copy of the machine's Debian sources as deb-src, so that its own set-up stays as it is.
list_sources() {
  [[ -e $deps/apt/listed ]] && return
  mkdir -p "$deps"/apt/{parts,lists/partial,cache}
  local file
  for file in /etc/apt/sources.list.d/debian*.sources; do
    [[ -e $file ]] && sed 's/^Types:.*/Types: deb-src/' "$file" >"$deps/apt/parts/${file##*/}"
  done
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$deps/apt/sources.list" 2>/dev/null || true
  quietly apt-get "${apt[@]}" update
  touch "$deps/apt/listed"
}

# Unpacks the newest source of a package into src/PACKAGE, or the release's if the newest is withdrawn.
fetch() {
  local package=$1 release
  [[ -d $deps/src/$package ]] && return
  list_sources
  release=$(. /etc/os-release && echo "$VERSION_CODENAME")
  rm -rf "$deps/download"
  mkdir -p "$deps/download" "$deps/src"
  (
    cd "$deps/download"
    apt-get "${apt[@]}" source "$package" &>/dev/null || quietly apt-get "${apt[@]}" source "$package/$release"
  )
  mv "$deps"/download/*/ "$deps/src/$package"
}

cmake_build() {
  local width=$1 name=$2 source=$3 tree=$deps/tree/$1/$2
  shift 3
  [[ -e $deps/$width/$name.done ]] && return
  echo "Building $name for $width"
  quietly cmake -S "$source" -B "$tree" -G Ninja --toolchain "$root/cmake/$width.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps/$width" -DBUILD_SHARED_LIBS=OFF "$@"
  quietly cmake --build "$tree" --target install
  touch "$deps/$width/$name.done"
}

build_all() {
  cmake_build "$1" jpeg "$deps/src/libjpeg-turbo" -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF
  cmake_build "$1" png "$deps/src/libpng1.6" -DPNG_SHARED=OFF -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF
  cmake_build "$1" tiff "$deps/src/tiff" -Dtiff-{tools,tests,contrib,docs}=OFF \
    -D{cxx,jbig,lerc,libdeflate,lzma,webp,zstd,jpeg12}=OFF
  cmake_build "$1" gif "$root/cmake/giflib" -DSOURCE="$deps/src/giflib"
  cmake_build "$1" gtest /usr/src/googletest -Dgtest_disable_pthreads=ON
}

for package in libjpeg-turbo libpng1.6 tiff giflib; do fetch "$package"; done
build_all win32 &
narrow=$!
trap 'wait' EXIT
build_all win64
wait "$narrow"
