#!/usr/bin/env bash
# Installs everything the engine's builds, tests, fuzzers and benchmarks need
# on a Debian 12 machine. Safe to run again: it only installs what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git python3 strace
  clang libclang-rt-14-dev lld llvm
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format shellcheck
  libirrlicht-dev libphysfs-dev libstb-dev libdeflate-dev libspng-dev libpng-dev imagemagick
  zlib1g-dev libx11-dev libxrandr-dev libxtst-dev libgl-dev libglu1-mesa-dev libegl-dev libegl1 libegl-mesa0
  libgl1-mesa-dri libopenal-dev libjpeg62-turbo-dev
  libassimp-dev
  xvfb x11-utils xfonts-base libjpeg-turbo-progs
  pulseaudio gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio libpulse0:i386
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix libz-mingw-w64-dev
  wine wine32 libgl1:i386 libglx-mesa0:i386 libgl1-mesa-dri:i386 libglu1-mesa:i386
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine64 libglu1-mesa
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Debian has no MinGW-w64 libdeflate, libspng or Google Benchmark, and its
# Linux libspng lacks the SIMD row filters: the Windows DLLs' (32- and
# 64-bit), the Windows benchmarks' and the Linux libspng are built from
# Debian's source packages once the tools are in (see those scripts).
scripts="$(dirname "$0")"
built_libraries() {
  local arch
  for arch in i686 x86_64; do
    bash "$scripts/mingw-libdeflate.sh" "$arch"
    bash "$scripts/libspng.sh" "$arch"
    bash "$scripts/mingw-benchmark.sh" "$arch"
  done
  bash "$scripts/libspng.sh" linux
}
if [ ${#missing[@]} -eq 0 ]; then
  built_libraries
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run this script as root (or install them with apt) and try again." >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
built_libraries
