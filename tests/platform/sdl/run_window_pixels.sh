#!/usr/bin/env bash
# The real window shows what the headless host draws, pixel for pixel: one game at a fixed time in a
# 24-bit Xvfb, driven by xdotool from the title screen through the menu and the name entry to the
# first turn, and out by F10 to the exit screen. Each point is captured from the X server and
# compared with the headless host's PNG after the same keys. The game is played twice: drawn by the
# renderer chosen by itself (here, without a graphics card, SDL's software renderer: no OpenGL is
# loaded) and by the accelerated one (OpenGL, in software here).
# Usage: run_window_pixels.sh PROGRAM SOURCE_DIR. Exit 77 when Xvfb, xdotool, ImageMagick or PIL is missing.
# WINDOW_PIXELS_TIME gives the window another --time than the headless runs (to see the comparison fail).
set -uo pipefail
program=$(realpath "$1") source_dir=$(realpath "$2")
source "$(dirname "$0")/window_lib.sh"
need_tools Xvfb xdotool import
need_numpy
start_xvfb 1280x1024x24
name="Jan Smit"

# The OpenGL libraries the program $1 has mapped.
gl_mapped() { awk '$6 ~ /\.so/ {print $6}' "/proc/$1/maps" 2>/dev/null | sort -u | grep -ciE 'libGL|_dri\.so|LLVM|gallium'; }

for renderer in auto accelerated; do
  start --time "${WINDOW_PIXELS_TIME:-$clock}" --aspect off --scale 3 --renderer "$renderer"
  win=$(window)
  [ -n "$win" ] || { fail "$renderer: the window did not open"; continue; }
  size=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
  [ "$size" = 960x600 ] && pass "$renderer: the window is 960x600" || fail "$renderer: the window is $size, not 960x600"
  gl=$(gl_mapped "$pid")
  if [ "$renderer" = auto ]; then
    [ "$gl" = 0 ] && pass "auto: no OpenGL without a graphics card" || fail "auto: $gl OpenGL libraries mapped"
  else
    [ "$gl" -gt 0 ] && pass "accelerated: drawn by OpenGL" || fail "accelerated: no OpenGL library mapped"
  fi

  # Each point: what it is, the xdotool command that leads to it, and the headless keys so far.
  points=(
    "the title screen||"
    "the menu|key space| "
    "the name panel|key b| b"
    "the typed name|type $name| b$name"
    "the first turn|key Return| b$name{Enter}"
    "the exit screen|key F10| b$name{Enter}{F10}"
  )
  previous='' n=0
  for point in "${points[@]}"; do
    IFS='|' read -r what action keys <<<"$point"
    n=$((n + 1))
    shot="$tmp/window-$renderer-$n.png"
    if [ -n "$action" ]; then
      read -r verb arg <<<"$action"
      xdotool "$verb" --window "$win" "$arg"
    fi
    if shows "$keys" "$shot" "$previous"; then
      pass "$renderer: $what: the window equals the headless picture"
    else
      fail "$renderer: $what: the window differs from the headless picture"
    fi
    [ -s "$shot" ] && previous=$shot
    # The comparison itself must see a difference: the first turn against another time's deal.
    if [ "$what" = "the first turn" ] && [ -s "$shot" ] && [ "$renderer" = auto ]; then
      clock=12:00:01.00 headless "$keys" "$tmp/other-deal.png" 3
      if ! "$python" "$here/compare_window.py" "$shot" "$tmp/other-deal.png" >/dev/null; then
        pass "the comparison tells another deal apart"
      else
        fail "the first turn at another time compares equal"
      fi
    fi
  done

  # The exit screen stays until a key; then the program ends with status 0.
  xdotool key --window "$win" x
  finish 10
  [ "$status" = 0 ] && pass "$renderer: a key on the exit screen ended it with status 0" \
    || fail "$renderer: the program ended with status $status"
done
summary
