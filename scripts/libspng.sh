#!/usr/bin/env bash
# Builds the static libspng (the PNG decoder) a build of the engine links in:
#   bash scripts/libspng.sh TARGET
# TARGET is i686 or x86_64 for a Windows DLL (MinGW-w64), or linux for the
# Linux library. It takes Debian's own source package, at the version of the
# installed libspng-dev, through apt, which checks it against the signed
# archive, and compiles its one source file into a static library with that
# target's compiler, inflating with zlib (MinGW-w64's static zlib from
# libz-mingw-w64-dev for the DLLs). Debian packages no MinGW-w64 libspng,
# and its own Linux library is built without libspng's SIMD row filters,
# which take half of the decoding time; every build here keeps them: they
# need SSE2, which x86_64 always has and every processor Windows runs on
# since Windows 8 has. It installs into a fixed prefix per target that
# cmake/Dependencies.cmake looks in:
#   i686: /opt/vt-mingw-libspng   x86_64: /opt/vt-mingw64-libspng   linux: /opt/vt-libspng
#   .../include/spng.h, .../lib/libspng.a,
#   .../share/libspng/LICENSE, .../source (the version and target)
# Run by install-deps.sh. Does nothing when that version is installed; else it
# needs root (apt, the prefix) and takes a few seconds.
set -euo pipefail
arch=${1:-}
case "$arch" in
  i686 | x86_64)
    prefix=/opt/vt-mingw-libspng
    [ "$arch" = x86_64 ] && prefix=/opt/vt-mingw64-libspng
    cc=$arch-w64-mingw32-gcc-posix
    ar=$arch-w64-mingw32-ar
    # The 32-bit compiler does not assume SSE2 unless told so (and then the
    # library's own target pragmas trip over its intrinsics headers).
    target=()
    [ "$arch" = i686 ] && target=(-msse2)
    ;;
  linux)
    prefix=/opt/vt-libspng
    cc=gcc
    ar="ar"
    target=(-fPIC)  # it goes into the shared library
    ;;
  *)
    echo "usage: $0 i686|x86_64|linux" >&2
    exit 2
    ;;
esac

source_package=$(dpkg-query -W -f='${source:Package}' libspng-dev)
version=$(dpkg-query -W -f='${source:Version}' libspng-dev)
wanted="$source_package $version $arch, SIMD filters, -O3"
installed() {
  [ -f "$prefix/lib/libspng.a" ] && [ -f "$prefix/include/spng.h" ] &&
    [ "$(cat "$prefix/share/libspng/source" 2>/dev/null)" = "$wanted" ]
}
installed && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "The static libspng ($wanted) is not in $prefix." >&2
  echo "Run scripts/install-deps.sh as root and try again." >&2
  exit 1
fi

# One build at a time; a second caller finds the first one's result.
exec 9>"/var/lock/vt-mingw-libspng-$arch.lock"
flock 9
installed && exit 0

# shellcheck source=scripts/debian-source.sh
source "$(dirname "$0")/debian-source.sh"
vt_debian_source "$source_package" "$version"

"$cc" -O3 -DSPNG_STATIC "${target[@]}" -c "$tree/spng/spng.c" -o "$work/spng.o" >"$work/build.log" 2>&1 || {
  cat "$work/build.log" >&2
  exit 1
}
"$ar" rcs "$work/libspng.a" "$work/spng.o"

staged="$prefix.new"
rm -rf "$staged"
install -d "$staged/include" "$staged/lib" "$staged/share/libspng"
install -m644 "$tree/spng/spng.h" "$staged/include/"
install -m644 "$work/libspng.a" "$staged/lib/"
install -m644 "$tree/LICENSE" "$staged/share/libspng/"
echo "$wanted" >"$staged/share/libspng/source"
rm -rf "$prefix"
mv "$staged" "$prefix"
echo "Built $wanted into $prefix"
