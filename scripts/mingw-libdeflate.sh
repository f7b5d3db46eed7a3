#!/usr/bin/env bash
# Builds the libdeflate the Windows DLL links in. Debian packages no MinGW-w64
# libdeflate, so this takes Debian's own source package, at the version of the
# installed libdeflate-dev (both builds inflate with the same code), through
# apt, which checks it against the signed archive, and cross-compiles its
# static library (no DLL, no programs) with the toolchain of the win32 preset
# (argument i686, the default) or of the win64 preset (x86_64). It installs
# into a fixed prefix per architecture that cmake/Dependencies.cmake looks in:
#   /opt/vt-mingw-libdeflate (i686), /opt/vt-mingw64-libdeflate (x86_64), each
#   include/libdeflate.h, lib/libdeflate.a,
#   share/libdeflate/COPYING, .../source (the version)
# Run by install-deps.sh. Does nothing when that version is installed; else it
# needs root (apt, the prefix) and takes a few seconds.
set -euo pipefail
arch=${1:-i686}
case "$arch" in
  i686) prefix=/opt/vt-mingw-libdeflate ;;
  x86_64) prefix=/opt/vt-mingw64-libdeflate ;;
  *)
    echo "usage: $0 [i686|x86_64]" >&2
    exit 2
    ;;
esac
cc=$arch-w64-mingw32-gcc-posix
ar=$arch-w64-mingw32-ar

source_package=$(dpkg-query -W -f='${source:Package}' libdeflate-dev)
version=$(dpkg-query -W -f='${source:Version}' libdeflate-dev)
wanted="$source_package $version"
installed() {
  [ -f "$prefix/lib/libdeflate.a" ] && [ -f "$prefix/include/libdeflate.h" ] &&
    [ "$(cat "$prefix/share/libdeflate/source" 2>/dev/null)" = "$wanted" ]
}
installed && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "The $arch Windows DLL's static libdeflate ($wanted) is not in $prefix." >&2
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

# libdeflate's Makefile names the MinGW static library libdeflatestatic.lib
# and cannot derive ar from a compiler name ending in -posix.
make -C "$tree" -j4 CC="$cc" AR="$ar" libdeflatestatic.lib >"$work/build.log" 2>&1 || {
  cat "$work/build.log" >&2
  exit 1
}

staged="$prefix.new"
rm -rf "$staged"
install -d "$staged/include" "$staged/lib" "$staged/share/libdeflate"
install -m644 "$tree/libdeflate.h" "$staged/include/"
install -m644 "$tree/libdeflatestatic.lib" "$staged/lib/libdeflate.a"
install -m644 "$tree/COPYING" "$staged/share/libdeflate/"
echo "$wanted" >"$staged/share/libdeflate/source"
rm -rf "$prefix"
mv "$staged" "$prefix"
echo "Built $wanted for MinGW-w64 $arch into $prefix"
