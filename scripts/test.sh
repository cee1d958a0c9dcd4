#!/usr/bin/env bash
# Installs what is missing, builds everything (the benchmarks too, so that they keep building),
# and runs every test headless (Qt offscreen), then the fuzz targets over their kept seeds for a
# bounded number of further inputs (scripts/fuzz.sh).
# SANITIZE=1 builds with address and undefined-behaviour sanitizers into build-asan/.
# FUZZ=0 leaves the fuzzing out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
if [ "${SANITIZE:-0}" = 1 ]; then
  BUILD_DIR=build-asan BUILD_TYPE=Debug bash scripts/build.sh -DPLIM_SANITIZE=ON -DPLIM_TESTS=ON -DPLIM_BENCH=ON
  dir=build-asan
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
  bash scripts/build.sh -DPLIM_TESTS=ON -DPLIM_BENCH=ON
  dir=build
fi
ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
if [ "${FUZZ:-1}" != 0 ]; then
  bash scripts/fuzz.sh
fi
