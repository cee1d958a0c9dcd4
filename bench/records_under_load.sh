#!/usr/bin/env bash
# The records tests on a busy machine: runs the records test suite (build/bin/records_tests)
# RUNS times in a row (default 100) while BUSY processes (default 16) do nothing but spin beside
# it, and stops at the first failing run, showing its output. A measurement, not a test: the
# tests themselves never depend on the load. Ends every process it started.
#   bash bench/records_under_load.sh            RUNS=20 BUSY=32 bash bench/records_under_load.sh
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-100}
busy=${BUSY:-16}
tests=${BUILD_DIR:-build}/bin/records_tests
[ -x "$tests" ] || { echo "build first: bash scripts/build.sh" >&2; exit 2; }

spinners=()
stop() {
  for pid in "${spinners[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${spinners[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop EXIT
for _ in $(seq "$busy"); do
  (while :; do :; done) &
  spinners+=("$!")
done

log=$(mktemp)
start=$SECONDS
loads=()
for run in $(seq "$runs"); do
  if ! QT_QPA_PLATFORM=offscreen "$tests" > "$log" 2>&1; then
    grep -E "FAILED|Failure" "$log" | head -40 || tail -20 "$log"
    echo "run $run of $runs failed, with $busy busy processes on $(nproc) cores"
    rm -f "$log"
    exit 1
  fi
  loads+=("$(cut -d' ' -f1 /proc/loadavg)")
done
passed=$(grep -Eo '[0-9]+ tests' "$log" | tail -1)
rm -f "$log"
echo "$runs runs in a row passed ($passed each) in $((SECONDS - start)) s, with $busy busy" \
  "processes on $(nproc) cores; one-minute load average after each run from ${loads[0]} to" \
  "$(printf '%s\n' "${loads[@]}" | sort -g | tail -1)"
