#!/usr/bin/env bash
# The programs as a user meets them outside the build folder:
#  - scripts/setup.sh for a user who is not root and has no sudo;
#  - the built Plimkit, started from another folder, and scripts/run.sh with a file name relative
#    to the folder it is run from, and without a display;
#  - cmake --install into a temporary prefix: desktop entries, icons and file kinds as the desktop
#    reads them (the XDG_* folders are temporary ones and the prefix), the installed Plimkit
#    started by its desktop entry with a records file, as a file manager starts it, with no copy
#    running and with one running, and started with a class folder as the README sets one up.
# The programs tell what they did through PLIM_STATE_LOG, here a FIFO that this script reads line
# by line: each wait ends when the line comes (or fails after two minutes).
# Usage: install_test.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
# Steps run as another user (as root only) must reach this folder: it goes in the temporary
# folder unless that is closed to others (as a private one per user is), then in /tmp.
base=${TMPDIR:-/tmp}
if [ "$(id -u)" -eq 0 ] && ! setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$base"; then
  base=/tmp
fi
tmp=$(mktemp -d -p "$base")
tmp=$(realpath "$tmp")
running=()

finish() {
  local p
  for p in "${running[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap finish EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -s "$tmp/programs.err" ] && { echo "-- the programs' error output:" >&2; tail -20 "$tmp/programs.err" >&2; }
  exit 1
}
check() { echo "== $*"; }

export QT_QPA_PLATFORM=offscreen
mkfifo "$tmp/state"
exec 3<>"$tmp/state"   # held open both ways, so neither side waits for the other to open it
export PLIM_STATE_LOG=$tmp/state
mkdir -p "$tmp/home/data" "$tmp/home/config" "$tmp/home/cache" "$tmp/elsewhere" "$tmp/class/sub"
# Nothing the programs, Qt or the desktop tools write goes under the real home.
export HOME=$tmp/home XDG_DATA_HOME=$tmp/home/data XDG_CONFIG_HOME=$tmp/home/config XDG_CACHE_HOME=$tmp/home/cache
# The programs read this configuration, which is not there, never the machine's.
export PLIM_TEST_CONFIG=$tmp/etc/plimkit.conf
# Each step's copies meet only each other.
runtime() {
  mkdir -m 700 "$tmp/run-$1"
  export XDG_RUNTIME_DIR=$tmp/run-$1
}

# Reads the state log until the line "<what> <value>" comes and sets `writer` to the id of the
# copy that wrote it; `await <what> <folder>/` takes any value in that folder. Every copy that
# writes is ended at the close.
await() {
  local pid what value
  while read -r -t 120 -u 3 pid what value; do
    [[ " ${running[*]} " == *" $pid "* ]] || running+=("$pid")
    if [ "$what" = "$1" ] && { [ "$value" = "$2" ] || [[ $2 == */ && $value == "$2"* ]]; }; then
      writer=$pid
      return 0
    fi
  done
  fail "no copy said '$1 $2'"
}
# Ends a copy this script started and waits until it is gone.
stop() {
  kill "$1"
  wait "$1" 2>/dev/null || true
}

check "setup.sh, as a user without root or sudo, names the packages to install and ends"
bin=$tmp/nosudo
chmod 711 "$tmp"   # that user reaches this folder alone
mkdir -m 755 "$bin"
printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"   # nothing is installed
chmod 755 "$bin/dpkg-query"
ln -s "$(command -v id)" "$bin/id"
ln -s "$(command -v grep)" "$bin/grep"
cp "$src/scripts/setup.sh" "$bin/setup.sh"
chmod 755 "$bin/setup.sh"
asUser=()
[ "$(id -u)" -eq 0 ] && asUser=(setpriv --reuid=65534 --regid=65534 --clear-groups)
rc=0
"${asUser[@]}" env -i PATH="$bin" /bin/bash "$bin/setup.sh" >"$tmp/setup.out" 2>&1 || rc=$?
[ "$rc" -eq 1 ] || { cat "$tmp/setup.out" >&2; fail "setup.sh ended with $rc, not 1"; }
grep -q "apt-get install --no-install-recommends .*qt6-base-dev" "$tmp/setup.out" ||
  { cat "$tmp/setup.out" >&2; fail "setup.sh did not say how to install the packages"; }
grep -q "not root and has no sudo" "$tmp/setup.out" || { cat "$tmp/setup.out" >&2; fail "setup.sh did not say why"; }

check "the built Plimkit, started from another folder, finds the checkout's data through the build folder"
runtime built
(cd "$tmp/elsewhere" && exec "$build/bin/plimkit" 3<&- 2>>"$tmp/programs.err") &
first=$!
await data "$build/share/plimora"
[ "$writer" = "$first" ] || fail "another copy answered"
[ "$(realpath "$build/share/plimora")" = "$src/data" ] || fail "the build folder's data is not the checkout's data/"
await records "$XDG_DATA_HOME/plimora/Records.plimrec"
stop "$first"
# Records files as the program makes them, for the steps below.
cp "$XDG_DATA_HOME/plimora/Records.plimrec" "$tmp/class/x.plimrec"
cp "$XDG_DATA_HOME/plimora/Records.plimrec" "$tmp/class/Room 12.plimrec"
cp "$XDG_DATA_HOME/plimora/Records.plimrec" "$tmp/class/Room 14.plimrec"

check "run.sh plimkit ../x.plimrec from a sub-folder opens that file"
runtime runsh
# The test changes nothing on the machine: setup.sh, which run.sh runs first, finds every
# package installed and installs none.
allThere=$tmp/all-installed
mkdir "$allThere"
printf '#!/bin/sh\nprintf "install ok installed"\n' >"$allThere/dpkg-query"
chmod 755 "$allThere/dpkg-query"
(cd "$tmp/class/sub" && unset DISPLAY WAYLAND_DISPLAY &&
   PATH=$allThere:$PATH BUILD_DIR=$build exec bash "$src/scripts/run.sh" plimkit \
   ../x.plimrec 3<&- >"$tmp/run.out" 2>>"$tmp/programs.err") &
runsh=$!
await records "$tmp/class/x.plimrec"
[ "$writer" = "$runsh" ] || fail "another copy took the file"
stop "$runsh"

check "run.sh without a display says so at once, before the set-up and the build"
# Stand-ins that note being called: the set-up's dpkg-query finds every package installed (so
# that nothing is installed even if it ran), the build's cmake fails at once.
called=$tmp/called
mkdir "$tmp/noting"
printf '#!/bin/sh\necho dpkg-query >>"%s"\nprintf "install ok installed"\n' "$called" >"$tmp/noting/dpkg-query"
printf '#!/bin/sh\necho cmake >>"%s"\nexit 1\n' "$called" >"$tmp/noting/cmake"
chmod 755 "$tmp/noting/dpkg-query" "$tmp/noting/cmake"
rc=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$tmp/noting:$PATH" BUILD_DIR="$tmp/nobuild" \
  bash "$src/scripts/run.sh" </dev/null 3<&- >"$tmp/nodisplay.out" 2>&1 || rc=$?
[ "$rc" -ne 0 ] || fail "run.sh without a display ended with 0"
grep -q "needs a graphical session" "$tmp/nodisplay.out" ||
  { cat "$tmp/nodisplay.out" >&2; fail "run.sh without a display did not say it needs a graphical session"; }
[ ! -e "$called" ] || fail "run.sh without a display ran $(sort -u "$called" | tr '\n' ' ')"
[ ! -e "$tmp/nobuild" ] || fail "run.sh without a display made its build folder"

check "cmake --install into a temporary prefix"
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
apps=$prefix/share/applications
for app in plimkit storygraph fleeton; do
  [ -x "$prefix/bin/$app" ] || fail "no $app in bin/"
  desktop-file-validate "$apps/$app.desktop" || fail "$app.desktop does not validate"
  icon=$(sed -n 's/^Icon=//p' "$apps/$app.desktop")
  for f in 48x48/apps/$icon.png 128x128/apps/$icon.png scalable/apps/$icon.svg; do
    [ -s "$prefix/share/icons/hicolor/$f" ] || fail "no icon $f for $app"
  done
done
grep -qx 'Exec=plimkit %F' "$apps/plimkit.desktop" || fail "plimkit.desktop does not start plimkit with the files"
for f in sounds/sound1.aiff sounds/sound13.aiff sounds/soundAbsorber.aiff pictures/title133.ppm pictures/title137.ppm; do
  [ -s "$prefix/share/plimora/$f" ] || fail "no $f in share/plimora"
done
! grep -q -F "$src/data" "$prefix/bin/plimkit" || fail "the installed plimkit names the checkout's data/"

export XDG_DATA_DIRS=$prefix/share
update-mime-database "$prefix/share/mime"
update-desktop-database "$apps"

check "a records file opened from the file manager with no copy running becomes the current one"
runtime installed
export PATH=$prefix/bin:$PATH
(cd "$tmp/elsewhere" && gio launch "$apps/plimkit.desktop" "$tmp/class/Room 12.plimrec" 3<&- 2>>"$tmp/programs.err")
await data "$prefix/share/plimora"
installed=$writer
# The welcome window's picture, read from the installation.
await picture "$prefix/share/plimora/"
[ "$writer" = "$installed" ] || fail "another copy showed the picture"
await records "$tmp/class/Room 12.plimrec"
[ "$writer" = "$installed" ] || fail "another copy took the file"

check "a records file opened from the file manager with a copy running becomes that copy's current one"
(cd "$tmp/elsewhere" && gio launch "$apps/plimkit.desktop" "$tmp/class/Room 14.plimrec" 3<&- 2>>"$tmp/programs.err")
await records "$tmp/class/Room 14.plimrec"
[ "$writer" = "$installed" ] || fail "the second launch kept the file instead of handing it over"
kill "$installed"

check "the README's class folder: the records file Plimkit makes there is the class's to write"
# The README's steps in the temporary folder: a folder of the class's group with group write and
# the set-group-ID bit, and a configuration (read in place of the system's) naming a records
# file in it. The machine's groups are left alone: in place of the README's groupadd and
# usermod, root gives a group no account has, and a member of the class is a process started in
# that group, as a login after usermod starts one; another user takes a group of its own besides
# its primary one.
if [ "$(id -u)" -eq 0 ]; then
  class=12345
else
  class=$(id -G | tr ' ' '\n' | grep -vx "$(id -g)" | head -n 1 || true)
fi
if [ -z "$class" ]; then
  echo "skipped: this user belongs to no group but its primary one, so it can make no class folder"
else
  classdir=$tmp/classdir
  # The README's own lines for the class folder and the configuration, with the test's paths and
  # group, run under the strictest umask root may have: every user may still read the
  # configuration (a student who may not gets a records file of their own).
  sed -n '/^## Installing for a class/,/^```$/p' "$src/README.md" | grep -E '^umask |/srv/class|/etc/plimora' |
    sed -e "s|/srv/class|$classdir|g" -e "s|/etc/plimora|$tmp/etc|g" -e "s|chgrp class |chgrp $class |" \
    >"$tmp/readme-class.sh"
  grep -q "^mkdir -p $classdir " "$tmp/readme-class.sh" && grep -q "records=$classdir/" "$tmp/readme-class.sh" ||
    fail "the README's lines for the class folder and the configuration were not found"
  (umask 077 && . "$tmp/readme-class.sh") || fail "the README's lines for the class folder failed"
  [ $((8#$(stat -c %a "$tmp/etc") & 8#005)) -eq 5 ] && [ $((8#$(stat -c %a "$tmp/etc/plimkit.conf") & 8#004)) -eq 4 ] ||
    fail "under umask 077 the README's configuration is not every user's to read ($(stat -c %A "$tmp/etc")," \
         "$(stat -c %A "$tmp/etc/plimkit.conf"))"
  room=$classdir/Room12.plimrec
  runtime class
  (cd "$tmp/elsewhere" && PLIM_TEST_CONFIG=$tmp/etc/plimkit.conf exec "$prefix/bin/plimkit" 3<&- \
     2>>"$tmp/programs.err") &
  classcopy=$!
  await records "$room"
  [ "$writer" = "$classcopy" ] || fail "another copy took the class's records file"
  stop "$classcopy"
  [ -f "$room" ] || fail "Plimkit made no records file in the class folder"
  [ "$(stat -c %g "$room")" = "$class" ] ||
    fail "the class's records file has group $(stat -c %g "$room"), not the class folder's $class"
  [ $((8#$(stat -c %a "$room") & 8#020)) -ne 0 ] ||
    fail "the class's group may not write its records file ($(stat -c %A "$room"))"
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=65534 --regid=65534 --groups="$class" test -w "$room" ||
      fail "another member of the class may not write the class's records file"
  else
    echo "not checked as another member of the class: only root can act as one"
  fi
fi

check "the file kinds, by extension only, and Plimkit as the records files' application"
# The desktop's own view: nothing of this user's or the system's, only the prefix.
mkdir "$tmp/empty-data" "$tmp/empty-config"
export XDG_DATA_HOME=$tmp/empty-data XDG_CONFIG_HOME=$tmp/empty-config
typeOf() { gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
records=$tmp/class/x.plimrec
mkdir "$tmp/kinds"
for kind in records:plimrec curvelab:curvelab plimshot:plimshot list:plimlist; do
  cp "$records" "$tmp/kinds/work.${kind#*:}"
  got=$(typeOf "$tmp/kinds/work.${kind#*:}")
  [ "$got" = "application/x-plimora-${kind%%:*}" ] || fail ".${kind#*:} is '$got'"
done
cp "$records" "$tmp/kinds/notes.txt"
cp "$records" "$tmp/kinds/Room12"
for f in notes.txt Room12; do
  got=$(typeOf "$tmp/kinds/$f")
  [[ $got != application/x-plimora-* ]] || fail "$f, a records file's contents without its extension, is taken for $got"
done
# (gio's answers go through files: grep -q stopping early would end gio by SIGPIPE.)
gio mime application/x-plimora-records >"$tmp/mime.out"
grep -q '^Default application.*plimkit\.desktop' "$tmp/mime.out" ||
  fail "plimkit is not the records files' default application: $(cat "$tmp/mime.out")"
for kind in curvelab plimshot list; do
  gio mime "application/x-plimora-$kind" >"$tmp/mime.out" 2>&1 || true
  ! grep -q 'plimkit\.desktop' "$tmp/mime.out" ||
    fail "plimkit is offered for application/x-plimora-$kind, which it only refuses from outside"
done
echo "all passed"
