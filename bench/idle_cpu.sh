#!/usr/bin/env bash
# What a program costs at rest, measured from /proc: a Plimshot game window with its caret
# blinking (bin/idle_plimshot) and a bare toolkit window with a blinking line field
# (bin/idle_bare), one after the other on the same X server, each for the same time; prints the
# share of a core each used, their wake-ups a second, and the ratio of the two.
#   bench/idle_cpu.sh [seconds]          (default 30 for each)
# Or one of the programs alone, the way it starts for a user:
#   bench/idle_cpu.sh --program plimkit|storygraph|fleeton [seconds]
# Runs on its own Xvfb when Xvfb is there, else on Qt's offscreen platform. Every process it
# starts, the X server included, is ended when it ends, however it ends.
# BUILD_DIR picks the build (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${BUILD_DIR:-build}/bin

started=()
stop() {
  local p
  for p in "${started[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${started[@]}"; do wait "$p" 2>/dev/null || true; done
  started=()
}
trap stop EXIT
trap 'exit 130' INT TERM

# The X server: its own display, chosen by the server itself, so that nothing else shares it.
how="offscreen"
if command -v Xvfb >/dev/null && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  fifo=$(mktemp -u); mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 & started+=($!)
  read -r -t 10 display <"$fifo" || { rm -f "$fifo"; echo "Xvfb did not start" >&2; exit 1; }
  rm -f "$fifo"
  export DISPLAY=":$display"
  unset WAYLAND_DISPLAY
  how="Xvfb"
else
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
  how=$QT_QPA_PLATFORM
fi

hz=$(getconf CLK_TCK)
# CPU ticks of the whole process, and voluntary context switches (waits that ended) of all its
# threads.
cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
wakes() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'; }

# measure NAME SECONDS PROGRAM [ARGS...]: sets `result` to "percent wakeups-per-second". Runs in
# this shell, not a subshell, so that the exit trap knows the program.
result=""
measure() {
  local name=$1 secs=$2; shift 2
  [ -x "$1" ] || { echo "no $1: build it first" >&2; exit 1; }
  "$@" >/dev/null 2>&1 & local pid=$!
  started+=("$pid")
  sleep 3  # start-up, and for the game the two menu choices, settle
  kill -0 "$pid" 2>/dev/null || { echo "$name ended before it was measured" >&2; exit 1; }
  local c0 w0 t0 c1 w1 t1
  c0=$(cpu "$pid"); w0=$(wakes "$pid"); t0=$(date +%s.%N)
  sleep "$secs"
  c1=$(cpu "$pid"); w1=$(wakes "$pid"); t1=$(date +%s.%N)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  started=("${started[@]:0:${#started[@]}-1}")
  result=$(awk -v c="$((c1 - c0))" -v w="$((w1 - w0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" \
    'BEGIN { wall = t1 - t0; printf "%.3f %.1f", 100 * c / hz / wall, w / wall }')
}

report() {  # report NAME "percent wakeups"
  set -- "$1" $2
  printf "%-34s %6.2f%% of a core, %5.1f wake-ups a second\n" "$1" "$2" "$3"
}

if [ "${1:-}" = "--program" ]; then
  prog=${2:-plimkit}
  secs=${3:-30}
  measure "$prog" "$secs" "$bin/$prog"
  echo "$prog at rest ($how, ${secs} s):"
  report "$prog" "$result"
  exit 0
fi

secs=${1:-30}
echo "At rest ($how), ${secs} s each:"
measure "Plimshot game" "$secs" "$bin/idle_plimshot"
game=$result
report "Plimshot game, caret blinking" "$game"
measure "bare window" "$secs" "$bin/idle_bare"
bare=$result
report "bare window, line field blinking" "$bare"
awk -v g="${game%% *}" -v b="${bare%% *}" 'BEGIN {
  if (b > 0) printf "ratio game / bare: %.2f (aim: 1.5 at most)\n", g / b
  else printf "ratio game / bare: the bare window used no measurable CPU\n"
}'
