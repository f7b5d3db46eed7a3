#!/usr/bin/env bash
# scripts/demo.sh's command line: which build it runs, what goes on to the
# demo, and the screenshot path it prints, relative and absolute names.
set -uo pipefail
# shellcheck source=scripts/demo-args.sh
source "$(dirname "$0")/../../scripts/demo-args.sh"
failed=0
# arguments | windows preset | demo's arguments | printed path (run directory /run)
while IFS='|' read -r line want_windows want_args want_path; do
  read -r -a argv <<<"$line"
  vt_demo_args "${argv[@]}"
  got_path=""
  [ -n "$shot" ] && got_path=$(vt_demo_shot_path /run "$shot")
  got_windows="$windows $preset"
  if [ "$got_windows" != "$want_windows" ] || [ "${args[*]}" != "$want_args" ] || [ "$got_path" != "$want_path" ]; then
    echo "demo.sh $line: got '$got_windows' '${args[*]}' '$got_path'," \
      "want '$want_windows' '$want_args' '$want_path'"
    failed=1
  fi
done <<'CASES'
--frames 30|0 win32|--frames 30|/run/screenshot.tga
--frames 30 --screenshot shot.bmp|0 win32|--frames 30 --screenshot shot.bmp|/run/shot.bmp
--screenshot /tmp/abs/shot.tga --frames 5|0 win32|--screenshot /tmp/abs/shot.tga --frames 5|/tmp/abs/shot.tga
--windows --frames 5 --screenshot /abs.tga|1 win32|--frames 5 --screenshot /abs.tga|/abs.tga
--win64 --frames 5 --screenshot sub/s.tga|1 win64|--frames 5 --screenshot sub/s.tga|/run/sub/s.tga
--size 640x480|0 win32|--size 640x480|
CASES
[ $failed -eq 0 ] && echo "demo.sh command lines: ok"
exit $failed
