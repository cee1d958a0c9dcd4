#!/usr/bin/env bash
# Installs what is missing, builds one program and starts it: plimkit (default), storygraph or
# fleeton. Further arguments go to the program as given: file names are taken from the folder
# this was run from.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prog=${1:-plimkit}
case "$prog" in plimkit|storygraph|fleeton) ;; *) echo "usage: $0 [plimkit|storygraph|fleeton] [file]" >&2; exit 2;; esac
shift || true
dir=${BUILD_DIR:-build}
[[ $dir == /* ]] || dir=$root/$dir
bash "$root/scripts/setup.sh"
TARGETS=$prog BUILD_DIR=$dir bash "$root/scripts/build.sh"
exec "$dir/bin/$prog" "$@"
