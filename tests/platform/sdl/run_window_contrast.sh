#!/usr/bin/env bash
# High contrast in the real window (a 24-bit Xvfb, keys by xdotool): the game with --contrast high
# from the title through the menu and the name panel to the first turn and out by F10 to the exit
# screen. At each point the window equals the headless host's picture in high contrast, pixel for
# pixel, and every text cell of the window's own pixels (the cells the headless dump reads as text)
# stands out from its ground by 4.5:1 or more. The original's window at the first turn is measured
# too, and must fall below it, so that the measure is seen to tell.
# Usage: run_window_contrast.sh PROGRAM SOURCE_DIR. Exit 77 when Xvfb, xdotool, ImageMagick or PIL is missing.
set -uo pipefail
program=$(realpath "$1") source_dir=$(realpath "$2")
source "$(dirname "$0")/window_lib.sh"
need_tools Xvfb xdotool import
need_numpy
start_xvfb 1280x1024x24
name="Jan Smit"

# dump KEYS FILE: the headless dump after the keys.
dump() {
  (cd "$tmp" && exec "$program" --headless --time "$clock" --keys "$1" --dump "$2" 2>/dev/null </dev/null)
  [ -s "$2" ]
}

for contrast in high original; do
  headless_options="--contrast $contrast"
  start --time "$clock" --aspect off --scale 3 --contrast "$contrast"
  win=$(window)
  [ -n "$win" ] || { fail "$contrast: the window did not open"; continue; }
  points=(
    "the menu|key space| "
    "the name panel|key b| b"
    "the first turn|type $name\n| b$name{Enter}"
    "the exit screen|key F10| b$name{Enter}{F10}"
  )
  previous=''
  n=0
  for point in "${points[@]}"; do
    IFS='|' read -r what action keys <<<"$point"
    n=$((n + 1))
    shot="$tmp/window-$contrast-$n.png"
    read -r verb arg <<<"$action"
    if [ "$verb" = type ]; then
      xdotool type --window "$win" "$name"
      xdotool key --window "$win" Return
    else
      xdotool "$verb" --window "$win" "$arg"
    fi
    if ! shows "$keys" "$shot" "$previous"; then
      fail "$contrast: $what: the window differs from the headless picture"
      continue
    fi
    previous=$shot
    [ "$contrast" = original ] && [ "$what" != "the first turn" ] && continue
    dump "$keys" "$tmp/dump-$n.json" || { fail "$contrast: no headless dump of $what"; continue; }
    measured=$("$python" "$here/window_contrast.py" "$shot" "$tmp/dump-$n.json")
    echo "  $contrast: $what: $measured"
    if [ "$contrast" = high ]; then
      "$python" "$here/window_contrast.py" "$shot" "$tmp/dump-$n.json" --least 4.5 >/dev/null \
        && pass "high: $what: every text cell of the window stands out by 4.5:1 or more" \
        || fail "high: $what: $measured"
    else
      "$python" "$here/window_contrast.py" "$shot" "$tmp/dump-$n.json" --least 4.5 >/dev/null \
        && fail "original: the first turn measured 4.5:1 or more: $measured" \
        || pass "original: the first turn is measured below 4.5:1"
    fi
  done
  xdotool key --window "$win" x
  finish 10
  [ "$status" = 0 ] || fail "$contrast: the program ended with status $status"
done
summary
