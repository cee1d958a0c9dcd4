#!/usr/bin/env bash
# Installs what is missing, builds one program and starts it: plimkit (default), storygraph or
# fleeton. Further arguments go to the program as given: file names are taken from the folder
# this was run from.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prog=${1:-plimkit}
case "$prog" in plimkit|storygraph|fleeton) ;; *) echo "usage: $0 [plimkit|storygraph|fleeton] [file]" >&2; exit 2;; esac
shift || true
# The programs open windows. Without a display they would end in the toolkit's abort, after
# minutes of building; a platform that needs no display (offscreen, say) goes on.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  case "${QT_QPA_PLATFORM:-}" in
    offscreen|offscreen:*|minimal|minimal:*|vnc|vnc:*|linuxfb|linuxfb:*|eglfs|eglfs:*) ;;
    *)
      echo "$prog opens windows and needs a graphical session (X11 or Wayland), but neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
      exit 1;;
  esac
fi
dir=${BUILD_DIR:-build}
[[ $dir == /* ]] || dir=$root/$dir
bash "$root/scripts/setup.sh"
TARGETS=$prog BUILD_DIR=$dir bash "$root/scripts/build.sh"
exec "$dir/bin/$prog" "$@"
