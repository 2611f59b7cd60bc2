#!/usr/bin/env bash
# Installs what the client needs to build, run and test (the fuzz build takes clang and its
# libFuzzer runtime), from Debian's packages only.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-websockets-dev qt6-httpserver-dev
  qt6-svg-dev qt6-multimedia-dev qt6-image-formats-plugins qt6-qpa-plugins
  libqt6opengl6-dev libgl-dev
  qcoro-qt6-dev
  libcurl4-openssl-dev libssl-dev zlib1g-dev libzip-dev
  libdeflate-dev libsimdjson-dev
  libbenchmark-dev
  clang-14 libclang-rt-14-dev
  python3-websockets
  fonts-noto-cjk qt6-translations-l10n
)

missing=()
for package in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
