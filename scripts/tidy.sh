#!/usr/bin/env bash
# Runs clang-tidy on the product's sources, as the 64-bit Windows build compiles them.
set -euo pipefail
cd "$(dirname "$0")/.."

# Clang does not find Debian's MinGW C++ headers by itself.
headers=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")/include/c++
extra=(--target=x86_64-w64-mingw32 -nostdinc++ -w "-isystem$headers" "-isystem$headers/x86_64-w64-mingw32")

grep -oP "\"file\": \"$PWD/\K(base|imaging|scv2|framework|recorder|player)/.*\.cpp" build/win64/compile_commands.json |
  sort -u | xargs -n 4 -P "$(nproc)" clang-tidy --quiet -p build/win64 "${extra[@]/#/--extra-arg=}"
