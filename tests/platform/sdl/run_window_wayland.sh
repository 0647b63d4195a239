#!/usr/bin/env bash
# The window under Wayland shows what the headless host draws, pixel for pixel, with each renderer:
# weston runs in the test's Xvfb (its x11 backend: an output in an X window, with the X server's
# keyboard as its seat), the program is its client (SDL's Wayland driver), and xdotool's keys go
# through weston to the game. There is no render node here, so the default renderer and the
# software one cannot present straight to the window (SDL's Wayland driver has no framebuffer for
# that) and draw with the accelerated one; --renderer software says so in one line, the others
# say nothing. Each run goes from the title screen to the first turn and by F10 to the exit screen,
# and a key there ends it with status 0.
# Usage: run_window_wayland.sh PROGRAM SOURCE_DIR [KEEP_LIBRARIES]. KEEP_LIBRARIES, given for a build
# under the leak checker, is preloaded into the program: the graphics libraries stay mapped to the
# end, and what they hold is theirs (tests/lsan.supp) rather than nameless. Exit 77 when weston, Xvfb, xdotool, xwininfo,
# ImageMagick or PIL is missing.
set -uo pipefail
program=$(realpath "$1") source_dir=$(realpath "$2") keep_libraries=${3:+$(realpath "$3")}
source "$(dirname "$0")/window_lib.sh"
command -v weston >/dev/null || { echo "SKIP: weston is not installed: no Wayland compositor to open the window in"; exit 77; }
need_tools Xvfb xdotool xwininfo import
need_numpy
start_xvfb 1280x1024x24
start_weston 960 600
name="Jan Smit"

# The renderers: what --renderer says, and what standard error must hold: one line matching this
# pattern (empty: nothing). The reason is SDL's where it gives one (SDL 2.32: "Window framebuffer
# support not available"), else the game's own.
renderers=(
  "auto|"
  "software|^vorlandimestrak: no software renderer \([^()]+\); drawing with the accelerated renderer \([a-z0-9]+\)$"
  "accelerated|"
)
for row in "${renderers[@]}"; do
  IFS='|' read -r renderer pattern <<<"$row"
  # A library preloaded before the sanitizers' runtime is one it would refuse to start with.
  [ -n "$keep_libraries" ] && start_env="LD_PRELOAD=$keep_libraries ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
  start --time "$clock" --aspect off --scale 3 --renderer "$renderer"
  start_env=
  # Each point: what it is, the xdotool command that leads to it, and the headless keys so far.
  points=(
    "the title screen||"
    "the first turn|key space b;type $name;key Return| b$name{Enter}"
    "the exit screen|key F10| b$name{Enter}{F10}"
  )
  previous='' n=0 shown=yes
  for point in "${points[@]}"; do
    IFS='|' read -r what actions keys <<<"$point"
    n=$((n + 1))
    shot="$tmp/wayland-$renderer-$n.png"
    IFS=';' read -ra action_list <<<"$actions"
    for action in "${action_list[@]}"; do
      read -r verb arg <<<"$action"
      if [ "$verb" = key ]; then
        # shellcheck disable=SC2086 # a key command's argument is a list of keys
        xdotool key $arg
      else
        xdotool "$verb" "$arg"
      fi
    done
    if shows "$keys" "$shot" "$previous"; then
      pass "$renderer: $what: the window equals the headless picture"
    else
      fail "$renderer: $what: the window differs from the headless picture"
      shown=
      kill -0 "$pid" 2>/dev/null || break
    fi
    [ -s "$shot" ] && previous=$shot
  done
  if [ -n "$shown" ]; then
    # The window is weston's client: SDL's Wayland driver drew it, with no X window of its own.
    if grep -q 'libwayland-client' "/proc/$pid/maps" && ! xwininfo -root -tree | grep -q '"Vorlandimestrak'; then
      pass "$renderer: the window is a Wayland client's"
    else
      fail "$renderer: the window is not a Wayland client's"
    fi
  fi
  xdotool key x
  finish 10
  [ "$status" = 0 ] && pass "$renderer: a key on the exit screen ended it with status 0" \
    || fail "$renderer: the program ended with status $status"
  # Without a plugin to draw decorations with, libdecor says so on standard error: its words, not
  # the program's.
  grep -v -e "^Couldn't open plugin directory" -e '^No plugins found, falling back on no decorations$' \
    "$dir/stderr" >"$dir/own-stderr"
  lines=$(grep -c '' "$dir/own-stderr")
  if [ -z "$pattern" ] && [ "$lines" != 0 ]; then
    fail "$renderer: stderr is not empty:"; cat "$dir/own-stderr"
  elif [ -n "$pattern" ] && { [ "$lines" != 1 ] || ! grep -Eq "$pattern" "$dir/own-stderr"; }; then
    fail "$renderer: stderr is not one line matching /$pattern/:"; cat "$dir/own-stderr"
  else
    pass "$renderer: standard error says ${pattern:+only }what it must"
  fi
done
summary
