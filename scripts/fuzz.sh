#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer into build-fuzz/ (or $FUZZ_BUILD_DIR), every
# library instrumented, and runs each over its kept seed corpus and then for a bounded number of
# further inputs. A crash, a sanitizer report or a broken invariant fails the run, and the input
# that caused it is left in build-fuzz/fuzz/artifacts/.
# Each folder tests/<folder> with a fuzz_corpus/ has one target, fuzz_<folder>.
# FUZZ_RUNS (default 200000) and FUZZ_SECONDS (default 45) bound each target's run.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${FUZZ_BUILD_DIR:-build-fuzz}
runs=${FUZZ_RUNS:-200000}
seconds=${FUZZ_SECONDS:-45}

CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLIM_FUZZ=ON \
  -DPLIM_TESTS=ON -DPLIM_BENCH=OFF >/dev/null  # the fuzz targets live in the tests' folders
targets=()
for corpus in tests/*/fuzz_corpus; do
  targets+=("fuzz_$(basename "$(dirname "$corpus")")")
done
cmake --build "$dir" --target "${targets[@]}"

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$dir/fuzz/artifacts"
for target in "${targets[@]}"; do
  folder=${target#fuzz_}
  work="$dir/fuzz/$folder"   # what the run finds goes here; the kept seeds stay as they are
  rm -rf "$work"
  mkdir -p "$work"
  echo "== $target: the seeds of tests/$folder/fuzz_corpus, then up to $runs inputs or ${seconds}s"
  "$dir/bin/$target" -seed=1 -runs="$runs" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$dir/fuzz/artifacts/$target-" "$work" "tests/$folder/fuzz_corpus"
done
