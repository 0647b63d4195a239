#!/usr/bin/env bash
# The Windows program's window under Wine in Xvfb shows what its headless host draws, pixel for
# pixel: the title screen, left by a click, the menu, the name entry, the first turn and, after F10,
# the exit screen, each captured from the X server and compared with the headless PNG after the same
# keys. On the way a PrintScreen writes a screenshot into the Pictures folder, and the run takes its
# settings read from the application-data folder, both Windows' own, in Wine's prefix.
# Then Ctrl+C (Wine turns SIGINT into the console's CTRL_C_EVENT) and, with the Linux tests'
# close_window, the window's close button each end a game as F10 does, with status 0 (a Ctrl+C that
# no handler took would end it with STATUS_CONTROL_C_EXIT).
# Usage: run_window_wine.sh PROGRAM.exe SOURCE_DIR [CLOSE_WINDOW] (WINEPREFIX set). Exit 77 without
# Xvfb, xdotool, ImageMagick or PIL.
set -uo pipefail
exe=$(realpath "$1") source_dir=$(realpath "$2") close_window=${3:+$(realpath "$3")}
source "$source_dir/tests/platform/sdl/window_lib.sh"
need_tools Xvfb xdotool import wine
need_numpy
start_xvfb 1280x1024x24
# The program as the window library starts it: the Windows program through wine, in its own folder
# (the unpacked zip's, with the title picture beside the program), as the Explorer starts it.
program=$tmp/vorlandimestrak
printf '#!/bin/sh\ncd "%s" && exec wine "%s" "$@"\n' "$(dirname "$exe")" "$exe" >"$program"
chmod +x "$program"
# Wine names the Windows user after the one who runs it.
user_folder=$WINEPREFIX/drive_c/users/${USER:-$(id -un)}
settings=$user_folder/AppData/Roaming/vorlandimestrak/settings.ini
pictures=$user_folder/Pictures
rm -f "$settings" "$pictures"/vorlandimestrak-*.png
name="Jan Smit"

# The scale comes from the settings file in the application-data folder, the aspect from the
# command line, which is for this run only.
mkdir -p "$(dirname "$settings")"
printf 'scale = 3\r\n' >"$settings"
start --time "$clock" --aspect off
win=$(window)
[ -n "$win" ] || { fail "the window did not open"; cat "$dir/stderr"; summary; exit 1; }
size=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
[ "$size" = 960x600 ] && pass "the window is 960x600" || fail "the window is $size, not 960x600"
# The title names the options panel's key in the game's language, once the game has set it (the
# window may open under the bare name a moment before).
want_title="Vorlandimestrak - F2: opties"
for _ in $(seq 50); do [ "$(xdotool getwindowname "$win")" = "$want_title" ] && break; sleep 0.1; done
[ "$(xdotool getwindowname "$win")" = "$want_title" ] && pass "the window's title is $want_title" \
  || fail "the window's title is $(xdotool getwindowname "$win"), not $want_title"

# Each point: what it is, the xdotool command that leads to it, and the headless keys so far.
points=(
  "the title screen||"
  "the menu, by a click|click 1| "
  "the name panel|key b| b"
  "the typed name|key shift+j a n space shift+s m i t| b$name"
  "the first turn|key Return| b$name{Enter}"
  "the exit screen|key F10| b$name{Enter}{F10}"
)
previous=''
n=0
for point in "${points[@]}"; do
  IFS='|' read -r what action keys <<<"$point"
  n=$((n + 1))
  shot="$tmp/window-$n.png"
  if [ "$action" = "click 1" ]; then
    xdotool mousemove --window "$win" 480 300 click 1
  elif [ -n "$action" ]; then
    # One key after another (xdotool's type gives Wine a capital without its Shift).
    read -r -a words <<<"$action"
    xdotool "${words[0]}" --window "$win" "${words[@]:1}"
  fi
  if shows "$keys" "$shot" "$previous"; then
    pass "$what: the window equals the headless picture"
  else
    fail "$what: the window differs from the headless picture"
  fi
  [ -s "$shot" ] && previous=$shot
  if [ "$what" = "the first turn" ]; then
    xdotool key --window "$win" Print
    for _ in $(seq 50); do compgen -G "$pictures/vorlandimestrak-*.png" >/dev/null && break; sleep 0.1; done
    if compgen -G "$pictures/vorlandimestrak-*.png" >/dev/null; then
      pass "PrintScreen wrote $(basename "$(ls "$pictures"/vorlandimestrak-*.png | head -n 1)") into the Pictures folder"
    else
      fail "no screenshot in the Pictures folder $pictures"; cat "$dir/stderr"
    fi
  fi
done
xdotool key --window "$win" x
finish 15
[ "$status" = 0 ] && pass "a key on the exit screen ended it with status 0" || fail "the program ended with status $status"
if [ "$(cat "$settings" 2>/dev/null)" = $'scale = 3\r' ]; then
  pass "the settings are read from the application-data folder (AppData/Roaming/vorlandimestrak/settings.ini), and --aspect off is not written"
else
  fail "the settings file $settings holds: $(cat "$settings" 2>&1)"
fi

# Ctrl+C and the close button at the menu.
for how in ctrl-c close; do
  [ "$how" = close ] && [ ! -x "$close_window" ] && { echo "skipped: the close button (no close_window given)"; continue; }
  start --time "$clock" --no-settings
  win=$(window)
  [ -n "$win" ] || { fail "$how: the window did not open"; continue; }
  xdotool key --window "$win" space
  sleep 1
  if [ "$how" = ctrl-c ]; then kill -INT "$pid"; else "$close_window" Vorlandimestrak; fi
  finish 15
  [ "$status" = 0 ] && pass "$how at the menu ended the game with status 0" || fail "$how: the program ended with status $status"
done
[ -n "${KEEP_WINDOW_SHOTS:-}" ] && cp "$tmp"/*.png "$KEEP_WINDOW_SHOTS"/
summary
