#!/usr/bin/env bash
# Installs what is missing, builds, and starts a program: plimkit (default), storygraph or fleeton.
set -euo pipefail
cd "$(dirname "$0")/.."
prog=${1:-plimkit}
case "$prog" in plimkit|storygraph|fleeton) ;; *) echo "usage: $0 [plimkit|storygraph|fleeton] [file]" >&2; exit 2;; esac
shift || true
bash scripts/setup.sh
bash scripts/build.sh
exec "build/bin/$prog" "$@"
