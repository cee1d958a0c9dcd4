#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need, when missing: as root,
# or through sudo. A user who can do neither is told which packages to ask for.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config clang libclang-rt-14-dev
      qt6-base-dev qt6-multimedia-dev libsndfile1-dev libsodium-dev
      fonts-dejavu-core fonts-liberation2
      libgtest-dev libgmock-dev libbenchmark-dev xvfb
      desktop-file-utils shared-mime-info libglib2.0-bin  # the installation's test
      libmuparser-dev)  # only bench/equation_bench compares with it; nothing else links it
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
cannot() {
  echo "$1" >&2
  echo "These Debian packages are needed: ${missing[*]}" >&2
  echo "Ask the computer's administrator to install them, or install them as root with" >&2
  echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
  echo "and run this command again." >&2
  exit 1
}
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || cannot "Some packages are missing, and this user is not root and has no sudo."
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q ||
  cannot "The package lists could not be updated."
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" ||
  cannot "The packages could not be installed."
