#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR); TARGETS (names separated by spaces) builds
# only those. Extra arguments go to cmake's configure step. Without any, a folder configured
# before is only brought up to date: its build files run cmake again when a CMakeLists changed.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
if [ $# -gt 0 ] || [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
fi
targets=()
for t in ${TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" "${targets[@]}"
