# shellcheck shell=bash
# The command line of scripts/demo.sh, sourced by it (and by its test).
# vt_demo_args ARGS... sets:
#   windows  1 for --windows or --win64, else 0
#   preset   the Windows preset (win32, or win64 for --win64)
#   args     the arguments for the demo itself (the others)
#   shot     the screenshot the run writes: --screenshot's file, or the
#            demo's default for a timed run without one; empty otherwise
# What it sets is read by the scripts that source this file.
# shellcheck disable=SC2034
vt_demo_args() {
  windows=0
  preset=win32
  args=()
  shot=""
  local a prev=""
  for a in "$@"; do
    case "$a" in
      --windows) windows=1 ;;
      --win64) windows=1 preset=win64 ;;
      *) args+=("$a") ;;
    esac
    if [ "$prev" = "--screenshot" ]; then shot="$a"; fi
    if [ "$a" = "--frames" ] && [ -z "$shot" ]; then shot="screenshot.tga"; fi
    prev="$a"
  done
}

# Where the screenshot went: an absolute name as it is, any other relative
# to the run's directory.
vt_demo_shot_path() {  # run directory, screenshot
  case "$2" in
    /*) echo "$2" ;;
    *) echo "$1/$2" ;;
  esac
}
