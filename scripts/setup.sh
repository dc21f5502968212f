#!/usr/bin/env bash
# Installs every package the project needs on Debian 12. This is the single list of dependencies.
# Runs apt-get as root directly, or through sudo when started by another user.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git time
  lld
  clang-14 libclang-rt-14-dev
  # window, drawing, input
  libsdl2-dev libepoxy-dev libegl1-mesa-dev libgl1-mesa-dri xvfb
  # files, packs, XML, images
  zlib1g-dev libminizip-dev libpugixml-dev libstb-dev libsquish-dev
  # sound and video decoding
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev libopenmpt-dev
  # tests and benchmarks (strace counts the files the start-up opens)
  libgtest-dev libgmock-dev libbenchmark-dev strace
  # the demo generator's font
  fonts-dejavu-core
)

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
