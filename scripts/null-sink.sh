# shellcheck shell=bash
# Sourced by the scripts: gives Wine's multimedia functions an audio device
# on a machine without a sound card. Starts a private PulseAudio server with
# a null sink (it plays in real time, so music ends and notifies as it would
# on speakers), points PULSE_SERVER at it and stops it at exit. Does nothing
# when PULSE_SERVER is already set or pulseaudio is not installed.
vt_start_null_sink() {
  if [ -n "${PULSE_SERVER:-}" ] || ! command -v pulseaudio >/dev/null 2>&1; then return 0; fi
  local dir
  dir=$(mktemp -d /tmp/vt-pulse.XXXXXX)
  # As root the server must be told that running without a session is meant.
  HOME="$dir" XDG_RUNTIME_DIR="$dir" pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm \
    --use-pid-file=no --system=false --log-target=file:"$dir/log" \
    --load=module-null-sink --load="module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
    </dev/null >/dev/null 2>&1 &
  VT_PULSE_PID=$!
  for _ in $(seq 1 50); do [ -S "$dir/native" ] && break; sleep 0.1; done
  if [ ! -S "$dir/native" ]; then
    echo "PulseAudio null sink did not start (see $dir/log)" >&2
    kill "$VT_PULSE_PID" 2>/dev/null || true
    return 1
  fi
  export PULSE_SERVER="unix:$dir/native"
  VT_PULSE_DIR=$dir
  # One exit trap for both servers: this one replaces the display's.
  trap 'kill $VT_PULSE_PID 2>/dev/null || true; rm -rf "$VT_PULSE_DIR"; if [ -n "${VT_XVFB_PID:-}" ]; then kill "$VT_XVFB_PID" 2>/dev/null || true; fi' EXIT
}
