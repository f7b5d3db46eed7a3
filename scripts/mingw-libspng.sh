#!/usr/bin/env bash
# Builds the libspng (PNG decoder) a Windows DLL links in:
#   bash scripts/mingw-libspng.sh [i686|x86_64]   (default i686)
# Debian packages no MinGW-w64 libspng, so this takes Debian's own source
# package, at the version of the installed libspng-dev (both builds decode
# with the same code), through apt, which checks it against the signed
# archive, and cross-compiles its one source file into a static library
# with the toolchain of that architecture, inflating with MinGW-w64's static
# zlib (libz-mingw-w64-dev). Its SSE2 filters are on for x86_64, where SSE2
# is part of the architecture, and off for i686. It installs into a fixed prefix
# per architecture that cmake/Dependencies.cmake looks in:
#   i686:   /opt/vt-mingw-libspng     x86_64: /opt/vt-mingw64-libspng
#   .../include/spng.h, .../lib/libspng.a,
#   .../share/libspng/LICENSE, .../source (the version)
# Run by install-deps.sh. Does nothing when that version is installed; else it
# needs root (apt, the prefix) and takes a few seconds.
set -euo pipefail
arch=${1:-i686}
case "$arch" in
  i686) prefix=/opt/vt-mingw-libspng ;;
  x86_64) prefix=/opt/vt-mingw64-libspng ;;
  *)
    echo "usage: $0 [i686|x86_64]" >&2
    exit 2
    ;;
esac
cc=$arch-w64-mingw32-gcc-posix
ar=$arch-w64-mingw32-ar

source_package=$(dpkg-query -W -f='${source:Package}' libspng-dev)
version=$(dpkg-query -W -f='${source:Version}' libspng-dev)
wanted="$source_package $version $arch"
installed() {
  [ -f "$prefix/lib/libspng.a" ] && [ -f "$prefix/include/spng.h" ] &&
    [ "$(cat "$prefix/share/libspng/source" 2>/dev/null)" = "$wanted" ]
}
installed && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "The $arch Windows DLL's static libspng ($wanted) is not in $prefix." >&2
  echo "Run scripts/install-deps.sh as root and try again." >&2
  exit 1
fi

# One build at a time; a second caller finds the first one's result.
exec 9>"/var/lock/vt-mingw-libspng-$arch.lock"
flock 9
installed && exit 0

# The source package needs a deb-src entry for bookworm; add one beside the
# system's entries if there is none (the same file the libdeflate build adds).
own_list=/etc/apt/sources.list.d/vt-bookworm-src.sources
if ! apt-get indextargets --no-release-info --format '$(RELEASE)' 'Created-By: Sources' | grep -qx bookworm; then
  cat >"$own_list" <<'LIST'
# Added by the engine's scripts/install-deps.sh: Debian's source packages,
# for the libraries the Windows DLL is built with.
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
fi
if ! apt-cache showsrc --only-source "$source_package" 2>/dev/null | grep -qx "Version: $version"; then
  if [ -f "$own_list" ]; then
    # Only the source index is missing: fetch that one and keep the others.
    apt-get update -qq -o Dir::Etc::SourceList="$own_list" -o Dir::Etc::SourceParts=- -o APT::Get::List-Cleanup=0
  else
    apt-get update -qq
  fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# apt downloads as its own user; it may write here.
id -u _apt >/dev/null 2>&1 && chown _apt "$work"
(cd "$work" && apt-get source -q --only-source "$source_package=$version" >"$work/source.log" 2>&1) || {
  cat "$work/source.log" >&2
  echo "apt-get source $source_package=$version failed" >&2
  exit 1
}
tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "$source_package-*" | head -n 1)
[ -n "$tree" ] || { echo "no source tree for $wanted in $work" >&2; exit 1; }

# The 32-bit DLL may not assume SSE2: its filters stay plain C there.
flags=(-O2 -DSPNG_STATIC)
[ "$arch" = i686 ] && flags+=(-DSPNG_DISABLE_OPT)
"$cc" "${flags[@]}" -c "$tree/spng/spng.c" -o "$work/spng.o" >"$work/build.log" 2>&1 || {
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
echo "Built $wanted for MinGW-w64 $arch into $prefix"
