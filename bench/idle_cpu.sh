#!/usr/bin/env bash
# Starts a program, leaves it at rest for ten seconds and reports the share of one core it used,
# from /proc. A measurement, not a test: at rest a program must stay well under 1%.
#   bench/idle_cpu.sh [program] [seconds]    (program: plimkit, storygraph or fleeton)
# Runs under Xvfb when xvfb-run is there, else on Qt's offscreen platform.
# BUILD_DIR picks the build (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
prog=${1:-plimkit}
secs=${2:-10}
bin=${BUILD_DIR:-build}/bin/$prog
[ -x "$bin" ] || { echo "no $bin: build it first" >&2; exit 1; }

if command -v xvfb-run >/dev/null && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  xvfb-run -a "$bin" & launcher=$!
  how="Xvfb"
else
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$bin" & launcher=$!
  how="${QT_QPA_PLATFORM:-offscreen}"
fi
trap 'kill "$launcher" 2>/dev/null || true; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT

# The program's own process (xvfb-run starts it as a child).
pid=""
for _ in $(seq 50); do
  pid=$(pgrep -n -P "$launcher" -x "$prog" || true)
  [ -z "$pid" ] && [ "$(cat /proc/$launcher/comm 2>/dev/null)" = "$prog" ] && pid=$launcher
  [ -n "$pid" ] && break
  sleep 0.1
done
[ -n "$pid" ] || { echo "$prog did not start" >&2; exit 1; }
sleep 2  # let start-up settle

cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
c0=$(cpu "$pid"); t0=$(date +%s.%N)
sleep "$secs"
c1=$(cpu "$pid"); t1=$(date +%s.%N)
awk -v c="$((c1 - c0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" -v p="$prog" -v how="$how" 'BEGIN {
  used = c / hz; wall = t1 - t0;
  printf "%s at rest (%s): %.3f s of CPU in %.1f s = %.2f%% of a core\n", p, how, used, wall, 100 * used / wall
}'
