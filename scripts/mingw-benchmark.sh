#!/usr/bin/env bash
# Builds the Google Benchmark library the Windows benchmark programs link.
# Debian packages none for MinGW-w64, so this takes Debian's own source
# package, at the version of the installed libbenchmark-dev (both builds
# measure with the same code), through apt, which checks it against the
# signed archive, and cross-compiles its static library with the MinGW-w64
# toolchain of the architecture given (i686, the default, or x86_64). It
# installs into a fixed prefix per architecture that cmake/Dependencies.cmake
# looks in: /opt/vt-mingw-benchmark (i686), /opt/vt-mingw64-benchmark
# (x86_64), each with include/benchmark/, lib/libbenchmark.a,
# lib/cmake/benchmark/ and share/benchmark/COPYING, .../source (the version).
# Run by install-deps.sh. Does nothing when that version is installed; else it
# needs root (apt, the prefix) and takes about a minute.
set -euo pipefail
arch=${1:-i686}
case "$arch" in
  i686) prefix=/opt/vt-mingw-benchmark ;;
  x86_64) prefix=/opt/vt-mingw64-benchmark ;;
  *)
    echo "usage: $0 [i686|x86_64]" >&2
    exit 2
    ;;
esac

source_package=$(dpkg-query -W -f='${source:Package}' libbenchmark-dev)
version=$(dpkg-query -W -f='${source:Version}' libbenchmark-dev)
wanted="$source_package $version $arch"
installed() {
  [ -f "$prefix/lib/libbenchmark.a" ] && [ -f "$prefix/include/benchmark/benchmark.h" ] &&
    [ "$(cat "$prefix/share/benchmark/source" 2>/dev/null)" = "$wanted" ]
}
installed && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "The $arch Windows benchmarks' static Google Benchmark ($wanted) is not in $prefix." >&2
  echo "Run scripts/install-deps.sh as root and try again." >&2
  exit 1
fi

# One build at a time; a second caller finds the first one's result.
exec 9>"/var/lock/$(basename "$prefix").lock"
flock 9
installed && exit 0

# shellcheck source=scripts/debian-source.sh
source "$(dirname "$0")/debian-source.sh"
vt_debian_source "$source_package" "$version"

# The library only: no tests (they would need GoogleTest for MinGW), no
# warnings as errors (the cross compiler is newer than upstream's CI); the
# version as Debian's own build gives it (the tree is no git checkout).
upstream=${version%-*}
staged="$prefix.new"
rm -rf "$staged"
cmake -S "$tree" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_SYSTEM_NAME=Windows \
  -DCMAKE_SYSTEM_PROCESSOR="$arch" -DCMAKE_C_COMPILER="$arch-w64-mingw32-gcc-posix" \
  -DCMAKE_CXX_COMPILER="$arch-w64-mingw32-g++-posix" -DCMAKE_RC_COMPILER="$arch-w64-mingw32-windres" \
  -DCMAKE_FIND_ROOT_PATH="/usr/$arch-w64-mingw32" -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER \
  -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY \
  -DGIT_VERSION="$upstream" -DBUILD_SHARED_LIBS=OFF -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
  -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_INSTALL=ON -DBENCHMARK_INSTALL_DOCS=OFF \
  -DCMAKE_INSTALL_PREFIX="$staged" >"$work/configure.log" 2>&1 || {
  cat "$work/configure.log" >&2
  exit 1
}
if ! { cmake --build "$work/build" -j 4 >"$work/build.log" 2>&1 && cmake --install "$work/build" >>"$work/build.log" 2>&1; }; then
  cat "$work/build.log" >&2
  exit 1
fi
install -d "$staged/share/benchmark"
install -m644 "$tree/LICENSE" "$staged/share/benchmark/COPYING"
echo "$wanted" >"$staged/share/benchmark/source"
rm -rf "$prefix"
mv "$staged" "$prefix"
echo "Built $wanted for MinGW-w64 $arch into $prefix"
