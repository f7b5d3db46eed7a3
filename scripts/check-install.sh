#!/usr/bin/env bash
# Installs the engine as hosts get it and builds the example host against
# the installed package: on Linux once through find_package(Vortaine) and
# once through pkg-config, for Windows with the cross compiler, run under
# Wine (32-bit and x64, each with its own install). Each example draws a few
# frames and its screenshot must show the textured quad. Also checks what
# the package holds besides: the release the header, pkg-config and the
# library's file names give, the soname, the content tools, and on Windows
# the import libraries (a host linked by hand with -static, the
# MSVC-convention host linked through Vortaine.lib). Expects build/release,
# build/win32 and build/win64 to be built.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out="$root/build/install-check"
rm -rf "$out"
mkdir -p "$out"

# The screenshot is 640 x 480 and shows the checker board: the centres of
# texels (3, 3) and (4, 3) of the quad (x 100-540, y 100-380) have its two
# colours (TGA pixels are B, G, R).
check_shot() {
  python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
w, h, bpp = struct.unpack_from("<HHB", data, 12)
top_first = data[17] & 0x20
def pixel(x, y):
    row = y if top_first else h - 1 - y
    off = 18 + data[0] + (row * w + x) * (bpp // 8)
    return data[off + 2], data[off + 1], data[off]
def near(a, b):
    return all(abs(p - q) <= 3 for p, q in zip(a, b))
light, dark = pixel(100 + 55 * 3 + 27, 100 + 35 * 3 + 17), pixel(100 + 55 * 4 + 27, 100 + 35 * 3 + 17)
ok = (w, h) == (640, 480) and near(light, (240, 200, 60)) and near(dark, (40, 40, 120))
print(f"{sys.argv[1]}: {w}x{h}, texels {light} {dark}: {'ok' if ok else 'not the checker board'}")
sys.exit(0 if ok else 1)
PY
}

fail() {
  echo "check-install: $*" >&2
  exit 1
}

# The release the installed header names, as major.minor.patch.
header_version() {  # prefix
  local h="$1/include/vortaine/version.h" v=""
  for part in MAJOR MINOR PATCH; do
    v="$v${v:+.}$(sed -n "s/^#define VORTAINE_VERSION_$part \([0-9]*\).*/\1/p" "$h")"
  done
  echo "$v"
}

run_in() {  # directory, program...
  local dir=$1
  shift
  (cd "$dir" && "$@" --frames 5 shot.tga >/dev/null)
  check_shot "$dir/shot.tga"
}

echo "-- Linux: install, find_package"
cmake --install build/release --prefix "$out/linux" >/dev/null
cmake -S examples/minimal -B "$out/cmake-linux" -G Ninja -DCMAKE_PREFIX_PATH="$out/linux" >/dev/null
cmake --build "$out/cmake-linux" >/dev/null
run_in "$out/cmake-linux" "$out/cmake-linux/minimal"

echo "-- Linux: the release, the soname, the tools"
lib="$out/linux/lib"
version=$(header_version "$out/linux")
major=${version%%.*}
[ "$(PKG_CONFIG_PATH="$lib/pkgconfig" pkg-config --modversion vortaine)" = "$version" ] ||
  fail "pkg-config and include/vortaine/version.h name different releases"
[ -f "$lib/libvortaine.so.$version" ] || fail "no $lib/libvortaine.so.$version"
[ "$(readlink "$lib/libvortaine.so.$major")" = "libvortaine.so.$version" ] || fail "libvortaine.so.$major is no link"
[ "$(readlink "$lib/libvortaine.so")" = "libvortaine.so.$major" ] || fail "libvortaine.so is no link"
dynamic=$(readelf -d "$lib/libvortaine.so.$version")
grep -q "Library soname: \[libvortaine.so.$major\]" <<<"$dynamic" || fail "the soname is not libvortaine.so.$major"
# GLU is opened at run time, not linked (docs/departures.md, OpenGL device).
if grep -q "NEEDED.*libGLU" <<<"$dynamic"; then fail "the library links libGLU"; fi
[[ $("$out/linux/bin/packer" help) == *"usage: packer create"* ]] || fail "bin/packer does not run"
[[ $("$out/linux/bin/modelconv" --help) == *"usage: modelconv"* ]] || fail "bin/modelconv does not run"
echo "libvortaine.so.$version (soname libvortaine.so.$major), packer and modelconv: ok"

echo "-- Linux: pkg-config, with the run path the README gives"
mkdir -p "$out/pkgconfig-linux"
# shellcheck disable=SC2046
g++ -std=c++17 examples/minimal/main.cpp -o "$out/pkgconfig-linux/minimal" \
  $(PKG_CONFIG_PATH="$out/linux/lib/pkgconfig" pkg-config --cflags --libs vortaine) -Wl,-rpath,"$out/linux/lib"
run_in "$out/pkgconfig-linux" "$out/pkgconfig-linux/minimal"

# Each Windows build: install, find_package with its cross compiler, run
# under Wine of its width (wine-run tells them apart).
windows() {  # preset, toolchain
  local preset=$1 toolchain=$2
  cmake --install "build/$preset" --prefix "$out/$preset" >/dev/null
  cmake -S examples/minimal -B "$out/cmake-$preset" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain" \
    -DCMAKE_PREFIX_PATH="$out/$preset" >/dev/null
  cmake --build "$out/cmake-$preset" >/dev/null
  cp "$out/$preset/bin/Vortaine.dll" "$out/cmake-$preset/"
  run_in "$out/cmake-$preset" "$root/scripts/wine-run" "$out/cmake-$preset/minimal.exe"

  # By hand with -static, as the README's link line: the import library is
  # named as a file (-lVortaine finds no libVortaine.a), which is what
  # pkg-config gives for Windows.
  local cxx dir="$out/hand-$preset"
  cxx=$(sed -n 's/^set(CMAKE_CXX_COMPILER \(.*\))$/\1/p' "cmake/$toolchain")
  mkdir -p "$dir"
  # shellcheck disable=SC2046
  "$cxx" -std=c++17 examples/minimal/main.cpp -o "$dir/minimal.exe" \
    $(PKG_CONFIG_PATH="$out/$preset/lib/pkgconfig" pkg-config --cflags --libs vortaine) -static
  cp "$out/$preset/bin/Vortaine.dll" "$dir/"
  run_in "$dir" "$root/scripts/wine-run" "$dir/minimal.exe"

  # The MSVC-convention host, linked again through the installed
  # Vortaine.lib, runs against the installed DLL.
  local msvc="build/$preset/tests/hosts/msvc_host" run="$out/msvc-$preset"
  mkdir -p "$run"
  lld-link /nologo /subsystem:console /entry:HostMain /nodefaultlib /out:"$run/msvc_host.exe" \
    "$msvc/msvc_host.obj" "$msvc/kernel32.lib" "$out/$preset/lib/Vortaine.lib" >/dev/null
  cp "$out/$preset/bin/Vortaine.dll" "$run/"
  [[ $(cd "$run" && "$root/scripts/wine-run" "$run/msvc_host.exe") == *"all checks passed"* ]] ||
    fail "$preset: the MSVC-convention host through the installed Vortaine.lib"
  [[ $("$root/scripts/wine-run" "$out/$preset/bin/packer.exe" help) == *"usage: packer create"* ]] ||
    fail "$preset: bin/packer.exe does not run"
  echo "$preset: -static by hand, Vortaine.lib, packer.exe: ok"
}

echo "-- Windows: install, find_package with the cross compiler, under Wine"
windows win32 mingw32.cmake

echo "-- Windows x64: install, find_package with the x64 cross compiler, under 64-bit Wine"
windows win64 mingw64.cmake
# The x64 package is for x64 hosts only: a 32-bit host does not find it.
if cmake -S examples/minimal -B "$out/cmake-mismatch" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw32.cmake" \
  -DCMAKE_PREFIX_PATH="$out/win64" >/dev/null 2>&1; then
  echo "a 32-bit host found the x64 package" >&2
  exit 1
fi
