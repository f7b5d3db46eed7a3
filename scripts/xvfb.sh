# shellcheck shell=bash
# Sourced by the scripts: gives the run an X display. Uses the caller's
# display when it answers, else starts a private Xvfb stopped at exit.
vt_ensure_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
  local n
  for n in 97 98 99 96 95; do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then break; fi
  done
  Xvfb ":$n" -screen 0 "${VT_XVFB_SIZE:-1024x768x24}" -nolisten tcp >/dev/null 2>&1 &
  VT_XVFB_PID=$!
  trap 'kill $VT_XVFB_PID 2>/dev/null || true' EXIT
  export DISPLAY=":$n"
  for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb did not start on $DISPLAY" >&2
  return 1
}
