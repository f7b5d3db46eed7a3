#!/usr/bin/env bash
# Cross-builds OpenAL Soft from its kept release tarball as a 64-bit Windows
# OpenAL32.dll with MinGW-w64 x86_64, for the tests that run the 64-bit DLL
# under 64-bit Wine with a real OpenAL: the same release, options and static
# runtimes as the 32-bit build of ../shared/third_party/build-openal-win32.sh.
# Usage: build-openal-win64.sh OUTDIR TARBALL
# OUTDIR receives OpenAL32.dll; the build tree stays in OUTDIR/build (reused
# by a later call). About a CPU-minute.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 OUTDIR openal-soft-VERSION.tar.gz" >&2; exit 2; }
out=$(mkdir -p "$1" && cd "$1" && pwd)
tarball=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
name=$(basename "$tarball" .tar.gz)
[ -f "$out/OpenAL32.dll" ] && { echo "$out/OpenAL32.dll"; exit 0; }
mkdir -p "$out/build"
[ -d "$out/build/$name" ] || tar -xzf "$tarball" -C "$out/build"
cat >"$out/build/mingw64.cmake" <<'TC'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
TC
cmake -S "$out/build/$name" -B "$out/build/b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$out/build/mingw64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DALSOFT_UTILS=OFF -DALSOFT_EXAMPLES=OFF -DALSOFT_INSTALL=OFF -DALSOFT_NO_CONFIG_UTIL=ON \
  -DCMAKE_SHARED_LINKER_FLAGS="-static-libgcc -static-libstdc++ -static" >"$out/build/configure.log" 2>&1 || {
  tail -30 "$out/build/configure.log" >&2
  exit 1
}
cmake --build "$out/build/b" -j"${VT_OPENAL_JOBS:-4}" >"$out/build/build.log" 2>&1 || {
  tail -30 "$out/build/build.log" >&2
  exit 1
}
cp "$out/build/b/OpenAL32.dll" "$out/OpenAL32.dll"
echo "$out/OpenAL32.dll"
