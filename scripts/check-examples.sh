#!/usr/bin/env bash
# Builds every example host (examples/) against the installed engine and runs
# each for a few frames, on Linux and as Windows programs under Wine, checking
# what each one showed (scripts/check-examples.py), the Windows ones once as
# 32-bit and once as x64 programs. Expects build/release, build/win32 and
# build/win64 to be built.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out="$root/build/examples-check"
rm -rf "$out"
mkdir -p "$out"
examples=$(sed -n 's/^set(examples \(.*\)/\1/p; s/^  \([a-z_ 0-9]*\))$/\1/p' examples/CMakeLists.txt)

# The packages example reads a package made by the packer from a picture and
# a line of text.
make_package() {  # run directory, packer...
  local dir=$1
  shift
  mkdir -p "$dir/art" "$dir/Data"
  python3 - "$dir/art/sign.tga" <<'PY'
import sys
header = bytes([0, 0, 2] + [0] * 9 + [2, 0, 2, 0, 24, 0])
open(sys.argv[1], "wb").write(header + bytes([150, 50, 200]) * 4)
PY
  printf '%s\n' 'Read from Data\art.pkz' >"$dir/art/note.txt"
  "$@" create "$dir/Data/art.pkz" "$dir/art" >/dev/null
}

# The sound example plays through OpenAL Soft's wave writer.
write_openal_config() {
  printf '[general]\ndrivers = wave\nchannels = mono\nsample-type = float32\nfrequency = 22050\n[wave]\nfile = oal-out.wav\n' \
    >"$1/alsoft-example.conf"
}

run_one() {  # run directory, program...
  local dir=$1
  shift
  (cd "$dir" && ALSOFT_CONF=alsoft-example.conf "$@" --frames 5 shot.tga >/dev/null 2>&1)
}

failed=""
run_all() {  # platform, build directory, program suffix, runner...
  local platform=$1 bin=$2 suffix=$3
  shift 3
  local name dir openal
  # Windows builds have OpenAL Soft only when they found its kept source.
  [ "$platform" = linux ] || [ -n "${VT_OPENAL_DLL:-}" ] || openal=without-openal
  for name in $examples; do
    dir="$out/run-$platform/$name"
    mkdir -p "$dir"
    [ "$name" = packages ] && make_package "$dir" "$root/build/release/bin/packer"
    write_openal_config "$dir"
    [ -n "${VT_OPENAL_DLL:-}" ] && mkdir -p "$dir/Libs" && cp "$VT_OPENAL_DLL" "$dir/Libs/OpenAL32.dll"
    # A second try only for a program that did not even start its run: Wine
    # now and then fails to start a process on a loaded machine.
    if ! run_one "$dir" "$@" "$bin/$name$suffix" && [ ! -f "$dir/SysLog.log" ]; then
      echo "$platform/$name: did not start, trying again" >&2
      run_one "$dir" "$@" "$bin/$name$suffix" || echo "$platform/$name: exit status $?" >&2
    fi
    python3 "$root/scripts/check-examples.py" "$name" "$dir" "${openal:-with-openal}" || failed+=" $platform/$name"
  done
}

echo "-- Linux"
cmake --install build/release --prefix "$out/linux" >/dev/null
cmake -S examples -B "$out/build-linux" -G Ninja -DCMAKE_PREFIX_PATH="$out/linux" >/dev/null
cmake --build "$out/build-linux" >/dev/null
run_all linux "$out/build-linux" ""

# Each Windows build: its own install, the examples built with its cross
# compiler, run under Wine of its width (wine-run tells them apart) with the
# OpenAL Soft its tests use.
windows() {  # preset, toolchain
  local preset=$1 toolchain=$2
  cmake --install "build/$preset" --prefix "$out/$preset" >/dev/null
  cmake -S examples -B "$out/build-$preset" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain" \
    -DCMAKE_PREFIX_PATH="$out/$preset" >/dev/null
  cmake --build "$out/build-$preset" >/dev/null
  cp "$out/$preset/bin/Vortaine.dll" "$out/build-$preset/"
  VT_OPENAL_DLL="$root/build/$preset/third_party/openal/OpenAL32.dll"
  [ -f "$VT_OPENAL_DLL" ] || VT_OPENAL_DLL=
  export VT_OPENAL_DLL
  run_all "$preset" "$out/build-$preset" .exe "$root/scripts/wine-run"
}

echo "-- Windows, under Wine"
windows win32 mingw32.cmake

echo "-- Windows x64, under 64-bit Wine"
windows win64 mingw64.cmake

if [ -n "$failed" ]; then
  echo "Examples that did not show what they should:$failed" >&2
  exit 1
fi
