#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need, when missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config clang libclang-rt-14-dev
      qt6-base-dev qt6-multimedia-dev libsndfile1-dev libsodium-dev
      fonts-dejavu-core fonts-liberation2
      libgtest-dev libgmock-dev libbenchmark-dev xvfb
      libmuparser-dev)  # only bench/equation_bench compares with it; nothing else links it
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
