#!/usr/bin/env bash
# A host started without a display, VT_HEADLESS unset: the engine still ends
# inside VortaineInit with status 0 (its fatal path), but first says on
# standard error, in one line, what is missing; with VT_HEADLESS=1 the same
# host runs; with an EGL it cannot use, it ends as without a display, the
# line saying what EGL lacked. The library itself does not need libEGL to
# load. Usage: no_display.sh HOST LIBRARY EGL_STUB_DIR READELF.
set -uo pipefail
host=$1 library=$2 stub=$3 readelf=$4
failed=0
check() {  # name, the environment changes, the expected status, the expected line (empty: none), the log's
  local name=$1 env=$2 want_status=$3 want_line=$4 want_log=${5:-} err status lines
  rm -f SysLog.log shot.tga
  # shellcheck disable=SC2086
  err=$(env -u DISPLAY -u VT_HEADLESS $env "$host" --frames 2 --screenshot shot.tga 2>&1 >/dev/null)
  status=$?
  lines=$(grep -c '^Vortaine: ' <<<"$err")
  if [ "$status" != "$want_status" ]; then
    echo "$name: exit status $status, $want_status expected" >&2
    failed=1
  fi
  if [ -n "$want_line" ]; then
    if [ "$lines" != 1 ] || ! grep -qxF "$want_line" <<<"$err"; then
      echo "$name: expected the one line \"$want_line\" on standard error, got:" >&2
      echo "$err" >&2
      failed=1
    fi
    [ ! -e shot.tga ] || { echo "$name: a screenshot was written" >&2; failed=1; }
    grep -q "$want_log" SysLog.log || { echo "$name: the log has no line \"$want_log\"" >&2; failed=1; }
  else
    [ "$lines" = 0 ] || { echo "$name: unexpected engine lines: $err" >&2; failed=1; }
    [ -s shot.tga ] || { echo "$name: no screenshot" >&2; failed=1; }
  fi
}
no_window='Window creation.*Failed'
check "DISPLAY unset" "" 0 "Vortaine: no X display (DISPLAY is not set); VT_HEADLESS=1 draws without one" "$no_window"
check "DISPLAY of no server" "DISPLAY=:9876" 0 \
  "Vortaine: cannot open the X display \":9876\"; VT_HEADLESS=1 draws without one" "$no_window"
check "VT_HEADLESS=0 is no headless run" "VT_HEADLESS=0" 0 \
  "Vortaine: no X display (DISPLAY is not set); VT_HEADLESS=1 draws without one" "$no_window"
check "headless" "VT_HEADLESS=1" 0 ""
check "headless, an EGL without its entry points" "VT_HEADLESS=1 LD_LIBRARY_PATH=$stub" 0 \
  "Vortaine: VT_HEADLESS is set, but libEGL.so.1 lacks an EGL 1.4 entry point" 'Pixel format.*Failed'
if "$readelf" -d "$library" | grep -q 'NEEDED.*libEGL'; then
  echo "$library links libEGL: it would not load where EGL is missing" >&2
  failed=1
fi
exit $failed
